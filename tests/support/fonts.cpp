#include "support/fonts.hpp"

#include <hb-subset.h>

#include <memory>
#include <stdexcept>

#include "support/temp_dir.hpp"

namespace kvilo::testing {

std::string face_name(const FontFace& face) {
    return face->full_style_name();
}

std::string registered_face_name(std::string_view name) {
    const FontFace face = find_font(name);
    return face ? face_name(face) : "";
}

namespace {

std::string latin_only_font_bytes() {
    static constexpr hb_codepoint_t FIRST_PRINTABLE = 0x20;
    static constexpr hb_codepoint_t LAST_PRINTABLE = 0x7E;
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_blob_create_from_file_or_fail(DEJAVU_SANS.string().c_str()), hb_blob_destroy);
    const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(hb_face_create(blob.get(), 0),
                                                                      hb_face_destroy);
    const std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> input(
        hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    if (!blob || !input) {
        throw std::runtime_error("cannot read " + DEJAVU_SANS.string());
    }
    hb_set_add_range(hb_subset_input_unicode_set(input.get()), FIRST_PRINTABLE, LAST_PRINTABLE);
    // As in a font file: the missing glyph keeps its box.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> latin(
        hb_subset_or_fail(face.get(), input.get()), hb_face_destroy);
    if (!latin) {
        throw std::runtime_error("cannot subset " + DEJAVU_SANS.string());
    }
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> bytes(
        hb_face_reference_blob(latin.get()), hb_blob_destroy);
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    return {data, length};
}

}  // namespace

const std::filesystem::path& latin_only_font() {
    // The folder and the file go when the process ends.
    static const TempDir dir;
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = dir / "latin-only.ttf";
        write_bytes(file, latin_only_font_bytes());
        return file;
    }();
    return path;
}

}  // namespace kvilo::testing
