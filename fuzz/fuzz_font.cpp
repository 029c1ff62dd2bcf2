// Any bytes as a font file: loading refuses it with FontLoadError, or the font measures text,
// is subset (a cut of its glyphs) and embedded in a finished PDF; a subset that fails says the font
// is damaged.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/document.hpp"
#include "pdf/font.hpp"
#include "pdf/utf8.hpp"

namespace {

// Latin, Bulgarian, a combining mark, a character beyond the Basic Multilingual Plane, a control.
constexpr std::string_view TEXT = "Aa Жж Щщ Ѝ ё й\u0301 ½ 王 \U0001F600 \t€";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const kvilo::pdf::Font> font;
    try {
        font = std::make_shared<const kvilo::pdf::Font>(
            "fuzz.ttf", std::string(reinterpret_cast<const char*>(data), size));
    } catch (const kvilo::pdf::FontLoadError&) {
        return 0;
    }
    if (font->width(TEXT, 12) < 0)
        __builtin_trap();
    (void)font->full_style_name();
    kvilo::pdf::for_each_code_point(TEXT, [&](char32_t cp) {
        if (font->glyph(cp) >= font->glyph_count() && font->glyph(cp) != 0)
            __builtin_trap();
    });
    try {
        kvilo::pdf::Document document(595, 842);
        const int number = document.use_font(font);
        document.page().show_glyphs(number, 12, 10, 10, document.glyphs(number, TEXT));
        const std::string pdf = document.finish();
        if (!pdf.starts_with("%PDF-"))
            __builtin_trap();
    } catch (const kvilo::pdf::FontLoadError&) {
    }
    return 0;
}
