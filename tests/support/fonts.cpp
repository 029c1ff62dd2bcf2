/*
 * Builds small test fonts from DejaVu Sans while the tests run, and reads the names of registered
 * faces. The Latin font is a HarfBuzz subset; the shared-glyph font starts from the same subset,
 * copies its tables and swaps in a hand-written character map where two characters lead to one
 * glyph. Both end as bytes that kept_font_file writes to a folder lasting as long as the process.
 * The public functions keep the resulting path in a static, so each font is built on first use and
 * then reused.
 */
#include "support/fonts.hpp"

#include <hb-subset.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// The bytes of a font file holding `face`.
std::string file_bytes(hb_face_t* face) {
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> bytes(hb_face_reference_blob(face),
                                                                       hb_blob_destroy);
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    // Copies the bytes into the string, because data belongs to the blob, which is released on
    // return.
    return {data, length};
}

// `bytes` as a font file in a folder of its own that goes when the process ends.
const std::filesystem::path& kept_font_file(std::string_view name, const std::string& bytes) {
    // Declared before the list of paths and shared by all calls, so each font needs a file name of
    // its own; a repeated name would lead to the same file.
    static const TempDir dir;
    static std::deque<std::filesystem::path> files;  // whose places stay as it grows
    files.push_back(dir / name);
    write_bytes(files.back(), bytes);
    return files.back();
}

std::string latin_only_font_bytes() {
    static constexpr hb_codepoint_t FIRST_PRINTABLE = 0x20;
    static constexpr hb_codepoint_t LAST_PRINTABLE = 0x7E;
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_blob_create_from_file_or_fail(DEJAVU_SANS.string().c_str()), hb_blob_destroy);
    const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(hb_face_create(blob.get(), 0),
                                                                      hb_face_destroy);
    const std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> input(
        hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    // A missing file shows up only here: HarfBuzz makes an empty face from a null blob, so the
    // face created above gives no sign of it.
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
    return file_bytes(latin.get());
}

using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;

// The blob copies the bytes and the face holds its own reference to the blob, so the caller may
// pass a temporary string and the face outlives it.
Face face_of(const std::string& bytes) {
    const Blob blob(hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr),
                    hb_blob_destroy);
    return Face(hb_face_create(blob.get(), 0), hb_face_destroy);
}

// Font files store numbers with the high byte first: 0x0410 becomes 04 10.
void append_u16(std::string& bytes, unsigned value) {
    bytes += static_cast<char>((value >> 8) & 0xFF);
    bytes += static_cast<char>(value & 0xFF);
}

// A "cmap" table with one Windows Unicode subtable of format 4, a segment per character.
std::string character_map(const std::vector<std::pair<unsigned, unsigned>>& glyph_of) {
    // The pairs must come in rising order of character, since they are written as given and format
    // 4 is searched by segment end.
    std::vector<std::pair<unsigned, unsigned>> segments = glyph_of;
    segments.emplace_back(0xFFFF, 0);  // the closing segment, which maps its character to 0
    const auto count = static_cast<unsigned>(segments.size());
    std::string table;
    append_u16(table, 0);   // version
    append_u16(table, 1);   // subtables
    append_u16(table, 3);   // Windows
    append_u16(table, 1);   // Unicode BMP
    append_u16(table, 0);   // offset, high half
    // The subtable starts after the 4-byte header and one 8-byte record.
    append_u16(table, 12);  // offset, low half
    append_u16(table, 4);   // format
    // The subtable's length: 16 fixed bytes, and 8 for each segment's end, start, delta and range
    // offset. The 97 segments of the shared-glyph font make 792.
    append_u16(table, 16 + 8 * count);
    append_u16(table, 0);  // language
    append_u16(table, 2 * count);
    unsigned power = 1;
    unsigned log2 = 0;
    // Finds the largest power of two not above count, for the search fields that follow. With 97
    // segments power is 64 and log2 is 6, so the fields are 128, 6 and 66.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    append_u16(table, 2 * power);
    append_u16(table, log2);
    append_u16(table, 2 * count - 2 * power);
    for (const auto& [ch, glyph] : segments) {
        append_u16(table, ch);  // ends
    }
    append_u16(table, 0);  // reserved
    for (const auto& [ch, glyph] : segments) {
        append_u16(table, ch);  // starts
    }
    for (const auto& [ch, glyph] : segments) {
        // A reader adds the delta to the character modulo 65536, so a negative difference wraps.
        // For U+0410 and glyph 34 the delta is 64530, and 1040 + 64530 - 65536 = 34.
        append_u16(table, (glyph - ch) & 0xFFFF);  // deltas
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Zero means that the glyph comes from the delta alone, so no glyph array follows.
        append_u16(table, 0);  // range offsets
    }
    return table;
}

std::string shared_glyph_font_bytes() {
    const Face latin = face_of(latin_only_font_bytes());
    const std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font(hb_font_create(latin.get()),
                                                                      hb_font_destroy);
    std::vector<std::pair<unsigned, unsigned>> glyph_of;
    for (unsigned ch = 0x20; ch <= 0x7E; ++ch) {
        hb_codepoint_t glyph = 0;
        hb_font_get_nominal_glyph(font.get(), ch, &glyph);
        glyph_of.emplace_back(ch, glyph);
    }
    hb_codepoint_t a = 0;
    hb_font_get_nominal_glyph(font.get(), 'A', &a);
    // Gives the Cyrillic capital А the glyph of the Latin A. It goes last, which keeps the list in
    // rising order.
    glyph_of.emplace_back(0x0410, a);

    const Face built(hb_face_builder_create(), hb_face_destroy);
    unsigned start = 0;
    for (;;) {
        hb_tag_t tags[32];
        // Goes in as the room in tags and comes back as the number filled in, so it is set anew on
        // each round. A full batch of 32 may have more behind it; if it does not, the next round
        // gets 0 and ends the loop.
        unsigned count = 32;
        hb_face_get_table_tags(latin.get(), start, &count, tags);
        for (unsigned i = 0; i < count; ++i) {
            // The old character map is left out because the new one is added under the same tag
            // below.
            if (tags[i] != HB_TAG('c', 'm', 'a', 'p')) {
                const Blob table(hb_face_reference_table(latin.get(), tags[i]), hb_blob_destroy);
                hb_face_builder_add_table(built.get(), tags[i], table.get());
            }
        }
        if (count < 32) {
            break;
        }
        start += count;
    }
    const std::string cmap = character_map(glyph_of);
    const Blob cmap_blob(hb_blob_create(cmap.data(), static_cast<unsigned>(cmap.size()),
                                        HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr),
                         hb_blob_destroy);
    hb_face_builder_add_table(built.get(), HB_TAG('c', 'm', 'a', 'p'), cmap_blob.get());
    return file_bytes(built.get());
}

}  // namespace

const std::filesystem::path& shared_glyph_font() {
    // The initialiser runs on the first call only. Binding a reference is enough, since the path
    // stays in the deque of kept_font_file, where later additions do not move it.
    static const std::filesystem::path& path =
        kept_font_file("shared-glyph.ttf", shared_glyph_font_bytes());
    return path;
}

const std::filesystem::path& latin_only_font() {
    static const std::filesystem::path& path =
        kept_font_file("latin-only.ttf", latin_only_font_bytes());
    return path;
}

}  // namespace kvilo::testing
