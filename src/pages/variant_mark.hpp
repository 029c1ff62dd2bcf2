#pragma once

#include <string>
#include <string_view>

#include "pages/canvas.hpp"

namespace kvilo {

// "Вариант 3 — Иван Петров", or "Вариант 3" without a name.
std::string variant_mark_text(int variant, std::string_view name);

// Marks a page of a class set with its variant and pupil: one line in the header band, between
// the title and the subtitle, ending at the right margin under the level label. A long name sets
// the line smaller, never under 8 pt. Leaves the fill black.
void draw_variant_mark(PdfCanvas& c, std::string_view f_bold, int variant, std::string_view name);

}  // namespace kvilo
