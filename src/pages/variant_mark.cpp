#include "pages/variant_mark.hpp"

#include <algorithm>

#include "pages/geometry.hpp"
#include "pdf/font_registry.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr double MARK_Y = PAGE_H - cm(2.6) + cm(1.2);
constexpr double RIGHT_EDGE = PAGE_W - MARGIN;
constexpr double ROOM = RIGHT_EDGE - MARGIN;
constexpr double MARK_SIZE = 10.5;  // pt, as the level label above it
constexpr double SMALLEST_SIZE = 8.0;
constexpr Color MARK_COLOR = rgb("#0F766E");

// The mark as it fits the band at `size`: whole when it can be, else with the name shortened and
// "…" after it; "Вариант N" itself is never cut.
std::string fitted_mark(std::string_view f_bold, double size, int variant, std::string_view name) {
    std::string text = variant_mark_text(variant, name);
    const double width = text_width(f_bold, size, text);
    if (width <= ROOM)
        return text;
    // Start near where the name's share of the room runs out, so a long name costs few tries.
    const auto count = code_point_count(name);
    auto kept = std::min(count, static_cast<std::size_t>(count * ROOM / width) + 1);
    do {
        --kept;
        const auto shortened = trim_unicode_white_space(first_code_points(name, kept));
        text = variant_mark_text(variant, std::string(shortened) + "…");
    } while (kept > 0 && text_width(f_bold, size, text) > ROOM);
    return text;
}

}  // namespace

std::string variant_mark_text(int variant, std::string_view name) {
    std::string text = "Вариант " + std::to_string(variant);
    if (!name.empty()) {
        text += " — ";
        text += name;
    }
    return text;
}

void draw_variant_mark(PdfCanvas& c, std::string_view f_bold, int variant, std::string_view name) {
    const std::string whole = variant_mark_text(variant, name);
    const double width = text_width(f_bold, MARK_SIZE, whole);
    const double size =
        width <= ROOM ? MARK_SIZE : std::max(SMALLEST_SIZE, MARK_SIZE * ROOM / width);
    c.set_fill_color(MARK_COLOR);
    c.set_font(f_bold, size);
    c.draw_right_string(RIGHT_EDGE, MARK_Y, fitted_mark(f_bold, size, variant, name));
    c.set_fill_color(BLACK);
}

}  // namespace kvilo
