/*
 * Loads a TrueType font through HarfBuzz and tells which glyph draws a character and how far it
 * advances, in font units. The constructors all end in the one that takes a blob, which checks the
 * tables, throws FontLoadError when the font can't be used, and keeps the bytes and metrics for
 * later. look_up_and_cache() packs a character's glyph and advance into one number and keeps it in
 * blocks made on demand. The slots and block pointers are atomic, since const lookups from several
 * threads may fill them at once.
 */
#include "pdf/font.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include <hb-ot.h>

#include "pdf/utf8.hpp"
#include "platform/input_file.hpp"
#include "platform/utf8_path.hpp"

namespace kvilo::pdf {

namespace {

using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;

std::string load_error_text(const std::string& path, std::string_view reason) {
    return "Не мога да заредя шрифта " + path + ":\n\n" + std::string(reason);
}

// Turns the reader's InputFileError into a FontLoadError that names the path; other exceptions
// pass through.
InputBytes read_font_file(const std::string& path) {
    try {
        return read_input_bytes(utf8_path(path), Font::FILE_LIMIT);
    } catch (const InputFileError& e) {
        throw FontLoadError(load_error_text(path, e.reason()));
    }
}

std::string_view view_of(const std::string& bytes) {
    return bytes;
}

std::string_view view_of(const InputBytes& bytes) {
    return bytes.view();
}

// A blob that owns `bytes`, a std::string or InputBytes.
template <class Bytes>
Blob owning_blob(Bytes bytes) {
    // Moved to the heap before the view is taken: a short std::string keeps its characters inside
    // itself, so a view taken before the move would point at the old object. HarfBuzz runs the
    // deleter when the last reference to the blob goes.
    auto* owned = new Bytes(std::move(bytes));
    const std::string_view view = view_of(*owned);
    return Blob(
        hb_blob_create(view.data(), static_cast<unsigned>(view.size()), HB_MEMORY_MODE_READONLY,
                       owned, [](void* data) { delete static_cast<Bytes*>(data); }),
        hb_blob_destroy);
}

// HarfBuzz gives an empty blob for a table the font lacks, so a table of no length counts as
// absent too.
bool has_table(hb_face_t* face, hb_tag_t tag) {
    const Blob table(hb_face_reference_table(face, tag), hb_blob_destroy);
    return hb_blob_get_length(table.get()) > 0;
}

// Font tables are big-endian: bytes 01 F4 give 500. Without the unsigned casts a byte of 80 or
// more could be sign-extended and spoil the upper bits.
std::uint16_t read_uint16(const char* at) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(at[0]) << 8) |
                                      static_cast<unsigned char>(at[1]));
}

// The same 16 bits as two's complement: FF38 is -200.
std::int16_t read_int16(const char* at) {
    return static_cast<std::int16_t>(read_uint16(at));
}

// A table's bytes, or an empty view when the font lacks it. `blob` keeps them alive.
std::string_view table_bytes(const Blob& blob) {
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    return {data, data == nullptr ? 0 : length};
}

// The italic angle in degrees, from the 'post' table's 16.16 fixed-point field.
double italic_angle(hb_face_t* face) {
    static constexpr unsigned ANGLE_OFFSET = 4;
    static constexpr double FIXED_ONE = 65536.0;
    const Blob post(hb_face_reference_table(face, HB_TAG('p', 'o', 's', 't')), hb_blob_destroy);
    const std::string_view data = table_bytes(post);
    if (data.size() < ANGLE_OFFSET + 4) {
        return 0;
    }
    // For example, FFF40000 becomes -786432, which is -12 degrees.
    const auto fixed =
        static_cast<std::int32_t>((std::uint32_t{read_uint16(data.data() + ANGLE_OFFSET)} << 16) |
                                  read_uint16(data.data() + ANGLE_OFFSET + 2));
    return fixed / FIXED_ONE;
}

// How many glyphs have their own advance in 'hmtx', as 'hhea' says, within what 'hmtx' holds.
unsigned advance_count(hb_face_t* face, std::size_t hmtx_length) {
    static constexpr unsigned COUNT_OFFSET = 34;
    const Blob hhea(hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a')), hb_blob_destroy);
    const std::string_view data = table_bytes(hhea);
    if (data.size() < COUNT_OFFSET + 2) {
        return 0;
    }
    // Each full entry takes four bytes, so 400 bytes hold 100 of them and a stated count of 120 is
    // cut to 100.
    return std::min<unsigned>(read_uint16(data.data() + COUNT_OFFSET),
                              static_cast<unsigned>(hmtx_length / 4));
}

// Positions come out in font units only because the constructor has already set the font's scale
// to the units per em. A metric the font lacks keeps the default in FontMetrics.
FontMetrics read_metrics(hb_face_t* face, hb_font_t* font) {
    FontMetrics m;
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value)) {
        m.ascent = value;
    }
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value)) {
        m.descent = value;
    }
    // Falls back to the ascent, so the ascent must be read first.
    m.cap_height =
        hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value) ? value : m.ascent;
    // The bounding box of all glyphs, from the 'head' table.
    static constexpr unsigned HEAD_BOX_OFFSET = 36;
    const Blob head(hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd')), hb_blob_destroy);
    const std::string_view data = table_bytes(head);
    if (data.size() >= HEAD_BOX_OFFSET + 8) {
        m.x_min = read_int16(data.data() + HEAD_BOX_OFFSET);
        m.y_min = read_int16(data.data() + HEAD_BOX_OFFSET + 2);
        m.x_max = read_int16(data.data() + HEAD_BOX_OFFSET + 4);
        m.y_max = read_int16(data.data() + HEAD_BOX_OFFSET + 6);
    }
    m.italic_angle = italic_angle(face);
    return m;
}

std::string name_entry(hb_face_t* face, hb_ot_name_id_t id) {
    // This call only measures; the length leaves out the terminating NUL. An absent name gives 0
    // and so an empty string.
    unsigned length = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
    std::string text(length, '\0');
    if (length > 0) {
        ++length;  // room for the terminating NUL HarfBuzz writes
        std::string buffer(length, '\0');
        hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &length, buffer.data());
        text = buffer.substr(0, length);
    }
    return text;
}

// A PDF name may hold only printable ASCII without delimiters.
std::string pdf_safe_name(const std::string& name) {
    std::string safe;
    for (const char ch : name) {
        // "My Font(1)" becomes "My-Font-1-". Bytes of 0x80 and above fail one of the two
        // comparisons whether char is signed or not, and a NUL fails the first, before strchr()
        // could match it with its own terminator.
        const bool plain = ch > ' ' && ch < 0x7F && std::strchr("()<>[]{}/%#", ch) == nullptr;
        safe += plain ? ch : '-';
    }
    return safe.empty() ? "Font" : safe;
}

}  // namespace

Font::Font(const std::string& path) : Font(path, owning_blob(read_font_file(path))) {}

Font::Font(const std::string& path, std::string bytes)
    : Font(path, owning_blob(std::move(bytes))) {}

Font::Font(const std::string& path, Blob file)
    : path_(path),
      file_(std::move(file)),
      face_(nullptr, hb_face_destroy),
      font_(nullptr, hb_font_destroy),
      hmtx_(nullptr, hb_blob_destroy) {
    file_bytes_ = table_bytes(file_);
    if (hb_face_count(file_.get()) == 0) {
        throw FontLoadError(load_error_text(path, "файлът не е шрифт TrueType или OpenType"));
    }
    // Index 0: of a font collection only the first face is used.
    face_.reset(hb_face_create(file_.get(), 0));
    hb_face_t* face = face_.get();
    glyph_count_ = hb_face_get_glyph_count(face);
    if (glyph_count_ == 0 || !has_table(face, HB_TAG('c', 'm', 'a', 'p')) ||
        !has_table(face, HB_TAG('h', 'm', 't', 'x'))) {
        throw FontLoadError(load_error_text(path, "шрифтът е повреден или непълен"));
    }
    // finish() in Document embeds the program as a TrueType one (CIDFontType2, FontFile2), so a
    // font with only CFF outlines is refused here.
    if (!has_table(face, HB_TAG('g', 'l', 'y', 'f')) ||
        !has_table(face, HB_TAG('l', 'o', 'c', 'a'))) {
        throw FontLoadError(load_error_text(path, "шрифтът няма очертания TrueType"));
    }
    hb_face_make_immutable(face);
    hmtx_.reset(hb_face_reference_table(face, HB_TAG('h', 'm', 't', 'x')));
    hmtx_bytes_ = table_bytes(hmtx_);
    advance_count_ = advance_count(face, hmtx_bytes_.size());
    // advance() uses advance_count_ - 1 as an index, which would wrap at zero.
    if (advance_count_ == 0) {
        throw FontLoadError(load_error_text(path, "шрифтът е повреден или непълен"));
    }
    units_per_em_ = hb_face_get_upem(face);
    font_.reset(hb_font_create(face));
    // One unit of scale per font unit, so HarfBuzz returns positions unscaled.
    hb_font_set_scale(font_.get(), static_cast<int>(units_per_em_),
                      static_cast<int>(units_per_em_));

    postscript_name_ = pdf_safe_name(name_entry(face, HB_OT_NAME_ID_POSTSCRIPT_NAME));
    metrics_ = read_metrics(face, font_.get());
}

Font::~Font() {
    for (auto& block : glyph_cache_) {
        delete block.load(std::memory_order_relaxed);
    }
}

// Finds or makes the block for a range of characters. The block is filled with UNKNOWN before its
// pointer is published, and the acquire and release order makes that filling visible to other
// threads. When another thread publishes first, the failed exchange puts its pointer in `block`
// and `made` frees the spare one.
Font::GlyphBlock& Font::cache_block(char32_t code_point) const {
    std::atomic<GlyphBlock*>& entry = glyph_cache_[code_point >> BLOCK_BITS];
    GlyphBlock* block = entry.load(std::memory_order_acquire);
    if (block == nullptr) {
        auto made = std::make_unique<GlyphBlock>();
        for (auto& slot : *made) {
            slot.store(UNKNOWN, std::memory_order_relaxed);
        }
        // Another thread may have made the block meanwhile: then its block is kept.
        if (entry.compare_exchange_strong(block, made.get(), std::memory_order_acq_rel)) {
            block = made.release();
        }
    }
    return *block;
}

std::uint32_t Font::look_up_and_cache(char32_t code_point) const {
    hb_codepoint_t found = 0;
    // A character with no glyph, or with one past the glyph count, falls back to glyph 0.
    if (!hb_font_get_nominal_glyph(font_.get(), code_point, &found) || found >= glyph_count_) {
        found = 0;
    }
    const std::uint32_t packed =
        (found << GLYPH_SHIFT) | static_cast<std::uint32_t>(advance(found));
    // Characters past the cached range are looked up afresh each time. Threads that race for a
    // slot store the same value, so relaxed order is enough.
    if (code_point < CACHED_CODE_POINTS) {
        cache_block(code_point)[code_point & (BLOCK_SIZE - 1)].store(packed,
                                                                     std::memory_order_relaxed);
    }
    return packed;
}

int Font::advance(std::uint32_t glyph) const {
    if (glyph >= glyph_count_) {
        return 0;
    }
    // Glyphs past the last full entry share its advance: with 100 entries, glyph 250 reads entry
    // 99, at byte 396.
    const std::uint32_t entry = std::min(glyph, advance_count_ - 1);
    return read_uint16(hmtx_bytes_.data() + std::size_t{4} * entry);
}

double Font::width(std::string_view text, double size) const {
    // Whole units are summed and scaled once, so rounding does not build up: 1500 units at size 12
    // with 1000 per em give 18.
    long long units = 0;
    for_each_code_point(text, [&](char32_t cp) { units += lookup(cp) & ADVANCE_MASK; });
    return static_cast<double>(units) * size / units_per_em_;
}

std::string Font::full_style_name() const {
    return name_entry(face_.get(), HB_OT_NAME_ID_FONT_FAMILY) + " " +
           name_entry(face_.get(), HB_OT_NAME_ID_FONT_SUBFAMILY);
}

}  // namespace kvilo::pdf
