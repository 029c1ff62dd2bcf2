// Any bytes as text to draw, in the program's registered fonts: split into lines, set in the
// regular and the bold font at several sizes over two pages, the document finishes as a PDF and
// every character the fonts lack is reported once. A line may be as long as a template's text;
// the input as long as a full class list and more (-max_len=65536, scripts/fuzz.sh).

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "generator/font_lookup.hpp"
#include "pages/document_canvas.hpp"

namespace {

constexpr std::size_t LONGEST_LINE = 4096;

const std::pair<std::string, std::string>& fonts() {
    static const auto names = kvilo::register_cyrillic_fonts();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto& [regular, bold] = fonts();
    std::string pdf;
    kvilo::DocumentCanvas canvas([&pdf](std::string_view piece) { pdf += piece; });
    for (int page = 0; page < 2; ++page) {
        while (input.remaining_bytes() > 0 && !input.ConsumeBool()) {
            const std::string& font = input.ConsumeBool() ? bold : regular;
            canvas.set_font(font, input.ConsumeFloatingPointInRange(1.0, 40.0));
            const std::string text = input.ConsumeRandomLengthString(LONGEST_LINE);
            switch (input.ConsumeIntegralInRange(0, 2)) {
                case 0:
                    canvas.draw_string(10, 700, text);
                    break;
                case 1:
                    canvas.draw_right_string(500, 600, text);
                    break;
                default:
                    canvas.draw_centred_string(300, 500, text);
                    break;
            }
        }
        canvas.show_page();
    }
    canvas.save();
    if (!pdf.starts_with("%PDF-") || !pdf.ends_with("%%EOF\n"))
        __builtin_trap();
    kvilo::FitWarnings warnings;
    canvas.report_missing_characters(warnings);
    return 0;
}
