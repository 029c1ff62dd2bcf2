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

// Keeps the glyphs of `code_points` (and the missing glyph) with their outlines and metrics, and
// nothing else: no hinting, layout, names or character map. The missing glyph keeps its outline
// (a box in most fonts) only when `draws_missing` says that the text uses it.
FontSubset subset_font(const Font& font, const std::vector<char32_t>& code_points,
                       bool draws_missing = false);

}  // namespace kvilo::pdf
