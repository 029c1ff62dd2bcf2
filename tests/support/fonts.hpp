#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "pdf/font_registry.hpp"

namespace kvilo::testing {

inline const std::filesystem::path DEJAVU_DIR = "/usr/share/fonts/truetype/dejavu";
inline const std::filesystem::path DEJAVU_SANS = DEJAVU_DIR / "DejaVuSans.ttf";
inline const std::filesystem::path DEJAVU_SANS_BOLD = DEJAVU_DIR / "DejaVuSans-Bold.ttf";
inline const std::filesystem::path DEJAVU_SERIF = DEJAVU_DIR / "DejaVuSerif.ttf";
inline const std::filesystem::path DEJAVU_SERIF_BOLD = DEJAVU_DIR / "DejaVuSerif-Bold.ttf";
inline const std::filesystem::path DEJAVU_MONO = DEJAVU_DIR / "DejaVuSansMono.ttf";
inline const std::filesystem::path DEJAVU_MONO_BOLD = DEJAVU_DIR / "DejaVuSansMono-Bold.ttf";

// "family style" of a face as the font file names it, e.g. "DejaVu Sans Bold"; tells apart which
// file a registration came from.
std::string face_name(const FontFace& face);

// face_name of the face registered under `name`, or "" when there is none.
std::string registered_face_name(std::string_view name);

// The width of `utf8` set in the font file at `size` points, read with FreeType alone: the sum of
// the characters' advances in font units, scaled.
double advance_width(const std::filesystem::path& font_file, double size, std::string_view utf8);

// DejaVu Sans cut down to printable ASCII: a real font with no Cyrillic letter, made with
// HarfBuzz's subsetter once per test process. The file is removed when the process ends.
const std::filesystem::path& latin_only_font();

}  // namespace kvilo::testing
