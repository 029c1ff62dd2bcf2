#pragma once

#include <string>

namespace kvilo::pdf {

// Appends `value` as a PDF real with at most three decimals and no trailing zeros ("12.5",
// "-0.035", "3"); a thousandth of a point is far below what a printer shows.
void append_number(std::string& out, double value);

// Appends a colour component in 0..1, rounded up at three decimals: readers that turn it into
// 8 bits by truncation then get back the byte it was made from.
void append_color_component(std::string& out, double component);

}  // namespace kvilo::pdf
