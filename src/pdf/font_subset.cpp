#include "pdf/font_subset.hpp"

#include <hb-subset.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <new>

namespace kvilo::pdf {

namespace {

// The tables a PDF reader uses: outlines, metrics and the font's overall numbers. The rest are
// dropped: the PDF positions glyphs itself (no layout tables or kerning), names the font in its
// own objects, maps its codes to glyphs itself (a CID font's program carries no character map),
// and viewers render unhinted outlines the same.
constexpr hb_tag_t KEPT_TABLES[] = {
    HB_TAG('g', 'l', 'y', 'f'), HB_TAG('l', 'o', 'c', 'a'), HB_TAG('h', 'e', 'a', 'd'),
    HB_TAG('h', 'h', 'e', 'a'), HB_TAG('h', 'm', 't', 'x'), HB_TAG('m', 'a', 'x', 'p'),
    HB_TAG('O', 'S', '/', '2'), HB_TAG('p', 'o', 's', 't'),
};

void drop_unkept_tables(hb_face_t* face, hb_set_t* dropped) {
    static constexpr unsigned BATCH = 32;
    std::array<hb_tag_t, BATCH> tags{};
    for (unsigned start = 0;; start += BATCH) {
        unsigned count = BATCH;
        hb_face_get_table_tags(face, start, &count, tags.data());
        for (unsigned i = 0; i < count; ++i) {
            if (std::find(std::begin(KEPT_TABLES), std::end(KEPT_TABLES), tags[i]) ==
                std::end(KEPT_TABLES)) {
                hb_set_add(dropped, tags[i]);
            }
        }
        if (count < BATCH) {
            return;
        }
    }
}

// HarfBuzz says only that a subset failed; with a font the loader accepted, that means its
// tables are broken in a way the loader does not look at.
[[noreturn]] void damaged(const Font& font) {
    throw FontLoadError("Не мога да вградя шрифта " + font.path() +
                        " в PDF-а:\n\nшрифтът е повреден");
}

}  // namespace

FontSubset subset_font(const Font& font, const std::vector<char32_t>& code_points,
                       bool draws_missing) {
    const std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> input(
        hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    if (!input) {
        throw std::bad_alloc();
    }
    // Characters rather than glyphs: from glyphs HarfBuzz would walk the whole character map.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const char32_t cp : code_points) {
        hb_set_add(unicodes, cp);
    }
    drop_unkept_tables(font.face(),
                       hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG));
    hb_subset_input_set_flags(
        input.get(),
        HB_SUBSET_FLAGS_NO_HINTING | (draws_missing ? unsigned{HB_SUBSET_FLAGS_NOTDEF_OUTLINE} : 0u));

    const std::unique_ptr<hb_subset_plan_t, decltype(&hb_subset_plan_destroy)> plan(
        hb_subset_plan_create_or_fail(font.face(), input.get()), hb_subset_plan_destroy);
    if (!plan) {
        damaged(font);
    }
    FontSubset subset;
    const hb_map_t* old_to_new = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    subset.new_glyph.emplace(0, 0);
    for (const char32_t cp : code_points) {
        const std::uint32_t old_glyph = font.glyph(cp);
        subset.new_glyph.emplace(old_glyph, hb_map_get(old_to_new, old_glyph));
    }
    const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> cut(
        hb_subset_plan_execute_or_fail(plan.get()), hb_face_destroy);
    if (!cut) {
        damaged(font);
    }
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_face_reference_blob(cut.get()), hb_blob_destroy);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    subset.program.assign(data, length);
    return subset;
}

}  // namespace kvilo::pdf
