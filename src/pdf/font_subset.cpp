#include "pdf/font_subset.hpp"

#include <hb-subset.h>

#include <memory>
#include <new>

namespace kvilo::pdf {

namespace {

// Nothing in a PDF reads these: it positions glyphs itself and names the font in its own objects.
constexpr hb_tag_t DROPPED_TABLES[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('n', 'a', 'm', 'e'),
};

}  // namespace

FontSubset subset_font(const Font& font, const std::vector<char32_t>& code_points) {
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
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : DROPPED_TABLES) {
        hb_set_add(dropped, tag);
    }
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);

    const std::unique_ptr<hb_subset_plan_t, decltype(&hb_subset_plan_destroy)> plan(
        hb_subset_plan_create_or_fail(font.face(), input.get()), hb_subset_plan_destroy);
    if (!plan) {
        throw std::bad_alloc();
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
        throw std::bad_alloc();
    }
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_face_reference_blob(cut.get()), hb_blob_destroy);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    subset.program.assign(data, length);
    return subset;
}

}  // namespace kvilo::pdf
