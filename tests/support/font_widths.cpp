// Widths read with FreeType, apart from the font helpers that build everywhere: FreeType is built
// for Linux only.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <unicode/utf8.h>

#include <stdexcept>

#include "support/fonts.hpp"

namespace kvilo::testing {

// Scales the summed advances by size over units per em: with 2048 units per em, a sum of 4096 at
// 12 pt gives 24 pt. Kerning and ligatures play no part, since each character is looked up alone.
double advance_width(const std::filesystem::path& font_file, double size, std::string_view utf8) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, font_file.c_str(), 0, &face)) {
        FT_Done_FreeType(library);
        throw std::runtime_error("FreeType cannot open " + font_file.string());
    }
    FT_Fixed units = 0;
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 ch = 0;
        // Moves i past the whole character, which is why the loop has no step of its own.
        U8_NEXT(utf8.data(), i, length, ch);
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE gives font units, so no size has to be set on the face. A character the
        // font lacks gets glyph 0 and counts with that glyph's advance.
        FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(ch)), FT_LOAD_NO_SCALE,
                       &advance);
        units += advance;
    }
    const double width = static_cast<double>(units) * size / face->units_per_EM;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return width;
}

}  // namespace kvilo::testing
