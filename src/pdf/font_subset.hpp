#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/font.hpp"

namespace kvilo::pdf {

// A font cut down to the glyphs of some characters, ready to embed.
struct FontSubset {
    std::string program;                                         // a TrueType file
    std::unordered_map<std::uint32_t, std::uint32_t> new_glyph;  // glyph in the font → in `program`
};

// Keeps the glyphs of `code_points` (and the missing glyph), without hinting or layout tables:
// the PDF places every glyph itself, and viewers render unhinted outlines the same.
FontSubset subset_font(const Font& font, const std::vector<char32_t>& code_points);

}  // namespace kvilo::pdf
