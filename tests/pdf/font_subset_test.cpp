/*
 * Cuts DejaVu Sans down to three characters and opens the result with HarfBuzz, to see which
 * tables are left and whether the glyphs kept their widths. Both tests take the subset's bytes
 * through face_of, and the second follows each character from its glyph number in the full font to
 * its new number in the subset.
 */
#include "pdf/font_subset.hpp"

#include <gtest/gtest.h>

#include <hb.h>

#include <memory>
#include <set>
#include <string>

#include "support/fonts.hpp"

namespace kvilo::pdf {
namespace {

using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;

// HarfBuzz reads the bytes in place without copying them, so the program must outlive the returned
// face. The callers keep the subset in a local declared before the face, which is therefore
// destroyed after it.
Face face_of(const std::string& program) {
    hb_blob_t* blob = hb_blob_create(program.data(), static_cast<unsigned>(program.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    Face face(hb_face_create(blob, 0), hb_face_destroy);
    // Drops this function's own reference; the face holds another one, so the blob lives on until
    // the face is destroyed.
    hb_blob_destroy(blob);
    return face;
}

std::set<std::string> table_names(hb_face_t* face) {
    hb_tag_t tags[64];
    // Goes in as the room in the array and comes back as the number of tags written, so at most 64
    // tables are seen.
    unsigned count = 64;
    hb_face_get_table_tags(face, 0, &count, tags);
    std::set<std::string> names;
    for (unsigned i = 0; i < count; ++i) {
        char name[4];
        hb_tag_to_string(tags[i], name);
        // hb_tag_to_string writes four characters and no terminating zero, so the length has to be
        // given.
        names.emplace(name, 4);
    }
    return names;
}

TEST(FontSubset, KeepsOnlyOutlinesAndMetrics) {
    const Font font(kvilo::testing::DEJAVU_SANS.string());
    const FontSubset subset = subset_font(font, {U'→', U'А', U'б'});
    const Face cut = face_of(subset.program);
    // DejaVu Sans also has hinting, layout, kerning, names, a character map and a MATH table.
    EXPECT_EQ(table_names(cut.get()), (std::set<std::string>{"OS/2", "glyf", "head", "hhea", "hmtx",
                                                             "loca", "maxp", "post"}));
}

TEST(FontSubset, EachCharactersGlyphKeepsItsAdvance) {
    const Font font(kvilo::testing::DEJAVU_SANS.string());
    const FontSubset subset = subset_font(font, {U'→', U'А', U'б'});
    const Face cut = face_of(subset.program);
    // The missing glyph, a glyph for each character and Latin A, of which Cyrillic А is made.
    const unsigned glyph_count = hb_face_get_glyph_count(cut.get());
    EXPECT_EQ(glyph_count, 5u);
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> cut_font(hb_font_create(cut.get()),
                                                                    hb_font_destroy);
    std::set<std::uint32_t> new_glyphs;
    for (const char32_t cp : {U'→', U'А', U'б'}) {
        const std::uint32_t old_glyph = font.glyph(cp);
        // Glyph 0 is the missing glyph; a character that led to it would make the comparison below
        // meaningless.
        ASSERT_NE(old_glyph, 0u);
        const std::uint32_t new_glyph = subset.new_glyph.at(old_glyph);
        EXPECT_GT(new_glyph, 0u);
        EXPECT_LT(new_glyph, glyph_count);
        new_glyphs.insert(new_glyph);
        // A new HarfBuzz font is scaled to the face's units per em, so both advances are in font
        // units and can be compared exactly.
        EXPECT_EQ(hb_font_get_glyph_h_advance(cut_font.get(), new_glyph), font.advance(old_glyph));
    }
    // Three different numbers: no two of the characters were mapped to the same glyph.
    EXPECT_EQ(new_glyphs.size(), 3u);
}

}  // namespace
}  // namespace kvilo::pdf
