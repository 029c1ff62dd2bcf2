#include "support/fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <unicode/utf8.h>

#include <hb-subset.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kvilo::testing {

std::string face_name(const FontFace& face) {
    return face->full_style_name();
}

std::string registered_face_name(std::string_view name) {
    const FontFace face = find_font(name);
    return face ? face_name(face) : "";
}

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
        U8_NEXT(utf8.data(), i, length, ch);
        FT_Fixed advance = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(ch)), FT_LOAD_NO_SCALE,
                       &advance);
        units += advance;
    }
    const double width = static_cast<double>(units) * size / face->units_per_EM;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return width;
}

namespace {

// A file that is removed when the process ends.
class ProcessFile {
  public:
    explicit ProcessFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~ProcessFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ProcessFile(const ProcessFile&) = delete;
    ProcessFile& operator=(const ProcessFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The font file of `face`, written to the temporary folder under a name that starts with `name`
// and is this process's own.
std::filesystem::path font_file(hb_face_t* face, const std::string& name) {
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> bytes(hb_face_reference_blob(face),
                                                                       hb_blob_destroy);
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".ttf");
    std::ofstream(path, std::ios::binary).write(data, length);
    return path;
}

std::filesystem::path make_latin_only_font() {
    static constexpr hb_codepoint_t FIRST_PRINTABLE = 0x20;
    static constexpr hb_codepoint_t LAST_PRINTABLE = 0x7E;
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_blob_create_from_file_or_fail(DEJAVU_SANS.c_str()), hb_blob_destroy);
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
    return font_file(latin.get(), "kvilo-latin-only-");
}

using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;

Face face_of(const std::filesystem::path& path) {
    const Blob blob(hb_blob_create_from_file_or_fail(path.c_str()), hb_blob_destroy);
    if (!blob) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Face(hb_face_create(blob.get(), 0), hb_face_destroy);
}

void append_u16(std::string& bytes, unsigned value) {
    bytes += static_cast<char>((value >> 8) & 0xFF);
    bytes += static_cast<char>(value & 0xFF);
}

// A "cmap" table with one Windows Unicode subtable of format 4, a segment per character.
std::string character_map(const std::vector<std::pair<unsigned, unsigned>>& glyph_of) {
    std::vector<std::pair<unsigned, unsigned>> segments = glyph_of;
    segments.emplace_back(0xFFFF, 0);  // the closing segment, which maps its character to 0
    const auto count = static_cast<unsigned>(segments.size());
    std::string table;
    append_u16(table, 0);   // version
    append_u16(table, 1);   // subtables
    append_u16(table, 3);   // Windows
    append_u16(table, 1);   // Unicode BMP
    append_u16(table, 0);   // offset, high half
    append_u16(table, 12);  // offset, low half
    append_u16(table, 4);   // format
    append_u16(table, 16 + 8 * count);
    append_u16(table, 0);  // language
    append_u16(table, 2 * count);
    unsigned power = 1;
    unsigned log2 = 0;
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
        append_u16(table, (glyph - ch) & 0xFFFF);  // deltas
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        append_u16(table, 0);  // range offsets
    }
    return table;
}

std::filesystem::path make_shared_glyph_font() {
    const Face latin = face_of(latin_only_font());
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
    glyph_of.emplace_back(0x0410, a);

    const Face built(hb_face_builder_create(), hb_face_destroy);
    unsigned start = 0;
    for (;;) {
        hb_tag_t tags[32];
        unsigned count = 32;
        hb_face_get_table_tags(latin.get(), start, &count, tags);
        for (unsigned i = 0; i < count; ++i) {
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
    return font_file(built.get(), "kvilo-shared-glyph-");
}

}  // namespace

const std::filesystem::path& shared_glyph_font() {
    static const ProcessFile file(make_shared_glyph_font());
    return file.path();
}

const std::filesystem::path& latin_only_font() {
    static const ProcessFile file(make_latin_only_font());
    return file.path();
}

}  // namespace kvilo::testing
