#pragma once

#include <hb.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvilo::pdf {

// A font file is there but cannot serve as a font (a folder, a damaged file, no TrueType
// outlines). The text names the file and gives the reason.
class FontLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a PDF font descriptor says of a font, in font units.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int cap_height = 0;
    int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    double italic_angle = 0;
};

// A TrueType font read once from its file: the glyph of each character, each glyph's advance and
// the metrics an embedded PDF font needs. Text is set glyph by glyph at the glyphs' unhinted
// advances, without kerning or shaping, so the width of a text is the sum of its advances.
class Font {
  public:
    // A font file is read whole into memory. The largest fonts with Cyrillic, pan-Unicode
    // families with CJK, take some 20–30 MB; anything beyond this is not a font worth reading.
    static constexpr std::uintmax_t FILE_LIMIT = std::uintmax_t{64} * 1024 * 1024;

    // Throws FontLoadError.
    explicit Font(const std::string& path);
    // A font from the bytes of a font file; `path` names it in messages. Throws FontLoadError.
    Font(const std::string& path, std::string bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of `code_point`, or 0 (the font's "missing" glyph) when it has none.
    std::uint32_t glyph(char32_t code_point) const { return lookup(code_point) >> GLYPH_SHIFT; }
    // In font units.
    int advance(std::uint32_t glyph) const;
    unsigned units_per_em() const { return units_per_em_; }
    // Every glyph the font has is below this number.
    unsigned glyph_count() const { return glyph_count_; }

    // The width in points of UTF-8 `text` at `size` points.
    double width(std::string_view text, double size) const;

    const std::string& postscript_name() const { return postscript_name_; }
    // "family style" as the font names itself, e.g. "DejaVu Sans Bold".
    std::string full_style_name() const;
    const FontMetrics& metrics() const { return metrics_; }
    hb_face_t* face() const { return face_.get(); }
    // The font file, and its bytes as read, for drawing the same glyphs elsewhere (the window's
    // painter and printer).
    const std::string& path() const { return path_; }
    std::string_view file_bytes() const { return file_bytes_; }

  private:
    using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;

    // The font in the font file that `file` holds.
    Font(const std::string& path, Blob file);

    // A character's glyph and that glyph's advance, packed as (glyph << 16) | advance: TrueType
    // numbers both in 16 bits, and glyph 0xFFFF cannot exist, so all ones means "not looked up".
    static constexpr std::uint32_t UNKNOWN = 0xFFFFFFFF;
    static constexpr unsigned GLYPH_SHIFT = 16;
    static constexpr std::uint32_t ADVANCE_MASK = 0xFFFF;
    // The cache of the Basic Multilingual Plane comes in blocks of 256 code points, each made
    // on first use, so that a worksheet's few alphabets touch a few kilobytes.
    static constexpr unsigned BLOCK_BITS = 8;
    static constexpr char32_t BLOCK_SIZE = char32_t{1} << BLOCK_BITS;
    static constexpr char32_t CACHED_CODE_POINTS = 0x10000;
    using GlyphBlock = std::array<std::atomic<std::uint32_t>, BLOCK_SIZE>;

    // The packed glyph and advance of `code_point`.
    std::uint32_t lookup(char32_t code_point) const {
        if (code_point < CACHED_CODE_POINTS) {
            const GlyphBlock* block =
                glyph_cache_[code_point >> BLOCK_BITS].load(std::memory_order_acquire);
            if (block != nullptr) {
                const std::uint32_t cached =
                    (*block)[code_point & (BLOCK_SIZE - 1)].load(std::memory_order_relaxed);
                if (cached != UNKNOWN) {
                    return cached;
                }
            }
        }
        return look_up_and_cache(code_point);
    }
    std::uint32_t look_up_and_cache(char32_t code_point) const;
    GlyphBlock& cache_block(char32_t code_point) const;

    std::string path_;
    Blob file_;
    std::string_view file_bytes_;
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face_;
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font_;
    unsigned units_per_em_ = 0;
    unsigned glyph_count_ = 0;
    // The horizontal metrics as the file has them: an advance and a side bearing for each of the
    // first `advance_count_` glyphs; the glyphs after them share the last advance.
    Blob hmtx_;
    std::string_view hmtx_bytes_;
    unsigned advance_count_ = 0;
    // The glyphs of the Basic Multilingual Plane, looked up on first use.
    mutable std::array<std::atomic<GlyphBlock*>, CACHED_CODE_POINTS / BLOCK_SIZE> glyph_cache_{};
    std::string postscript_name_;
    FontMetrics metrics_;
};

}  // namespace kvilo::pdf
