/*
 * Gathers the fonts, characters and pages of a drawing and writes them as one PDF at the end.
 * glyphs() turns text into the full font's glyph numbers and notes the character each glyph first
 * stood for, and end_page() hands the current page to finished_. finish() builds one subset per
 * font from those notes and renumbers the glyphs of each page as it writes it. A font must get its
 * number from use_font() before glyphs() can use it. Object numbers follow from the page and font
 * counts alone, so objects can refer to others written later.
 */
#include "pdf/document.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "pdf/deflate.hpp"
#include "pdf/font_subset.hpp"
#include "pdf/object_writer.hpp"
#include "pdf/pdf_number.hpp"
#include "pdf/utf8.hpp"

namespace kvilo::pdf {

namespace {

// The fastest level: on a worksheet, level 6 takes a third of the whole run's instructions more
// to save 2 KB of 36 KB, and higher levels cost several times that for a few hundred bytes.
inline constexpr int DEFLATE_LEVEL = 1;

// Glyph 0 is what Font returns for a character it lacks.
inline constexpr std::uint32_t MISSING_GLYPH = 0;
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
// No character: Unicode ends at U+10FFFF.
inline constexpr char32_t NOT_SEEN = 0xFFFFFFFF;

// Objects of the document, in file order: catalog, page tree, the shared resources, two per
// page (the page and its content), five per font.
inline constexpr int CATALOG = 1;
inline constexpr int PAGE_TREE = 2;
inline constexpr int RESOURCES = 3;
inline constexpr int FIRST_PAGE = 4;
inline constexpr int OBJECTS_PER_PAGE = 2;
inline constexpr int OBJECTS_PER_FONT = 5;

// A subset font's name starts with six capital letters that tell subsets apart; made from the
// characters it holds, so the same text gives the same name.
std::string subset_tag(const std::vector<char32_t>& code_points) {
    // Each code point is mixed in whole, with unsigned arithmetic that wraps. The order of the
    // characters affects the result, so the caller must pass them in a reproducible order.
    std::uint32_t hash = 2166136261u;
    for (const char32_t cp : code_points) {
        hash = (hash ^ static_cast<std::uint32_t>(cp)) * 16777619u;
    }
    std::string tag;
    // Six base-26 digits, lowest first: a hash of 27 gives B, B, then four As. What is left of the
    // hash after that is dropped.
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag + "+";
}

// Characters above U+FFFF become a surrogate pair: for U+1F600, v is 0xF600, which gives D83D and
// DE00. The CMap also uses this for glyph numbers, which must stay within 16 bits to match its
// two-byte code space.
void append_utf16_hex(std::string& out, char32_t cp) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    const auto unit = [&](std::uint32_t u) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += HEX[(u >> shift) & 0xF];
        }
    };
    if (cp > 0xFFFF) {
        const std::uint32_t v = cp - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
    } else {
        unit(cp);
    }
}

// The map from embedded glyphs back to characters, in blocks of at most 100 as PDF readers expect.
std::string to_unicode_cmap(const std::vector<std::pair<std::uint32_t, char32_t>>& glyph_text) {
    static constexpr std::size_t BLOCK = 100;
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (std::size_t start = 0; start < glyph_text.size(); start += BLOCK) {
        // With 250 entries the blocks hold 100, 100 and 50; with none, no block is written.
        const std::size_t end = std::min(glyph_text.size(), start + BLOCK);
        cmap += std::to_string(end - start) + " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            cmap += '<';
            append_utf16_hex(cmap, glyph_text[i].first);
            cmap += "> <";
            append_utf16_hex(cmap, glyph_text[i].second);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// Advances of the embedded glyphs in thousandths of the em, grouped in runs of consecutive glyphs.
std::string width_array(const Font& font,
                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& new_to_old) {
    std::string w = "[";
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < new_to_old.size(); ++i) {
        const auto [embedded, original] = new_to_old[i];
        // A gap in the numbers closes the run and opens another: glyphs 0, 1, 2 and 5 could give
        // "[0 [500 600 700] 5 [400]]". The list must be sorted by embedded number, or runs would
        // break up needlessly. The test for i == 0 is needed because `next` starts at 0, which may
        // be the first glyph's number.
        if (i == 0 || embedded != next) {
            if (i != 0) {
                w += "] ";
            }
            w += std::to_string(embedded) + " [";
        } else {
            w += ' ';
        }
        // The advance comes from the full font, hence the original number; 1024 units in an em of
        // 2048 become 500.
        append_number(w, font.advance(original) * 1000.0 / font.units_per_em());
        next = embedded + 1;
    }
    if (!new_to_old.empty()) {
        w += ']';
    }
    return w + "]";
}

std::string font_units(const Font& font, int value) {
    std::string out;
    append_number(out, value * 1000.0 / font.units_per_em());
    return out;
}

}  // namespace

Document::Document(double page_width, double page_height)
    : page_width_(page_width), page_height_(page_height) {}

// Fonts are told apart by pointer, so the same font loaded twice gets two numbers and is embedded
// twice. Numbers start at 1 and never change, as fonts_ only grows.
int Document::use_font(const std::shared_ptr<const Font>& font) {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i].font == font) {
            return static_cast<int>(i) + 1;
        }
    }
    // One slot for each glyph of the font lets glyphs() index first_seen directly.
    fonts_.push_back({font, {}, std::vector<char32_t>(font->glyph_count(), NOT_SEEN), {}});
    return static_cast<int>(fonts_.size());
}

const Font& Document::font(int number) const {
    // Number 0 wraps to the largest index, so at() throws for it as for a number too high.
    return *fonts_.at(static_cast<std::size_t>(number) - 1).font;
}

std::vector<std::uint32_t> Document::glyphs(int number, std::string_view text) {
    UsedFont& used = fonts_.at(static_cast<std::size_t>(number) - 1);
    std::vector<std::uint32_t> glyphs;
    // A character takes at least one byte of UTF-8, so the byte count is enough room.
    glyphs.reserve(text.size());
    for_each_code_point(text, [&](char32_t cp) {
        const std::uint32_t glyph = used.font->glyph(cp);
        // The set is keyed by character alone: one that two fonts lack is reported once, for the
        // page where it came first. The insert runs only for missing glyphs, since the test before
        // it short-circuits.
        if (glyph == MISSING_GLYPH && missing_seen_.insert(cp).second) {
            missing_.push_back({cp, static_cast<int>(finished_.size()) + 1});
        }
        char32_t& first = used.first_seen[glyph];
        // If one glyph draws both U+0020 and U+00A0, the first one seen stays here and in
        // text_of_glyph, and the second marks the glyph as shared. finish() then maps it to
        // U+FFFD.
        if (first == NOT_SEEN) {
            // The missing glyph stands for every character the font lacks, so it maps to none.
            first = glyph == MISSING_GLYPH ? REPLACEMENT_CHARACTER : cp;
            used.text_of_glyph.emplace(glyph, first);
        } else if (first != cp) {
            // Nor does a glyph that the font draws for two characters.
            used.shared_glyphs.insert(glyph);
        }
        glyphs.push_back(glyph);
    });
    return glyphs;
}

void Document::end_page() {
    // The exchange leaves an empty page in place, so drawing can go on at once through page().
    finished_.add(std::exchange(page_, ContentStream()));
}

std::vector<Document::MissingCharacter> Document::take_missing_characters() {
    // Must be cleared together with the list, or characters already reported would not be found
    // anew on later pages.
    missing_seen_.clear();
    return std::exchange(missing_, {});
}

std::string Document::finish() const {
    std::string file;
    finish([&file](std::string_view piece) { file += piece; });
    return file;
}

void Document::finish(const Sink& sink) const {
    // Three finished pages and an empty open one give three pages; an untouched document gives one
    // blank page.
    const bool open_page_counts = !page_.empty() || finished_.size() == 0;
    const int page_count = static_cast<int>(finished_.size()) + (open_page_counts ? 1 : 0);
    // With three pages, they are objects 4, 6 and 8 with contents 5, 7 and 9, so the fonts start
    // at 10, 15 and so on.
    const int first_font = FIRST_PAGE + OBJECTS_PER_PAGE * page_count;

    std::vector<FontSubset> subsets;
    for (const UsedFont& used : fonts_) {
        std::vector<char32_t> code_points;
        // One character per glyph is enough to bring that glyph into the subset. The missing glyph
        // has no character of its own to ask for it, so its use is passed as a flag.
        for (const auto& [glyph, cp] : used.text_of_glyph) {
            if (glyph != MISSING_GLYPH) {
                code_points.push_back(cp);
            }
        }
        // The map is ordered by glyph, not by character.
        std::sort(code_points.begin(), code_points.end());
        subsets.push_back(
            subset_font(*used.font, code_points, used.text_of_glyph.count(MISSING_GLYPH) != 0));
    }
    // Font numbers start at 1 and subsets at 0. at() throws if a page uses a glyph its subset does
    // not hold, instead of writing a wrong one.
    const auto embedded_glyph = [&subsets](int font, std::uint32_t glyph) {
        return subsets[static_cast<std::size_t>(font) - 1].new_glyph.at(glyph);
    };

    const Deflater flate(DEFLATE_LEVEL);
    ObjectWriter out(sink);
    out.object(CATALOG, "<< /Type /Catalog /Pages " + ObjectWriter::ref(PAGE_TREE) + " >>");
    std::string kids;
    for (int i = 0; i < page_count; ++i) {
        kids += (i ? " " : "") + ObjectWriter::ref(FIRST_PAGE + OBJECTS_PER_PAGE * i);
    }
    std::string media_box = "[0 0 ";
    append_number(media_box, page_width_);
    media_box += ' ';
    append_number(media_box, page_height_);
    media_box += ']';
    out.object(PAGE_TREE, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                              std::to_string(page_count) + " /MediaBox " + media_box + " >>");
    std::string font_resources;
    for (std::size_t k = 0; k < fonts_.size(); ++k) {
        font_resources += "/F" + std::to_string(k + 1) + " " +
                          ObjectWriter::ref(first_font + OBJECTS_PER_FONT * static_cast<int>(k)) +
                          " ";
    }
    out.object(RESOURCES, "<< /Font << " + font_resources + ">> >>");

    int page = FIRST_PAGE;
    // Each call takes the next two object numbers. /Kids lists these in rising order, so the order
    // of the calls is the order of the pages, and the open page must come last.
    const auto write_page = [&](const ContentStream& content) {
        out.object(page, "<< /Type /Page /Parent " + ObjectWriter::ref(PAGE_TREE) + " /Resources " +
                             ObjectWriter::ref(RESOURCES) + " /Contents " +
                             ObjectWriter::ref(page + 1) + " >>");
        out.stream(page + 1, "", flate(content.bytes(embedded_glyph)));
        page += OBJECTS_PER_PAGE;
    };
    finished_.for_each(write_page);
    if (open_page_counts) {
        write_page(page_);
    }

    for (std::size_t k = 0; k < fonts_.size(); ++k) {
        const Font& font = *fonts_[k].font;
        const FontSubset& subset = subsets[k];
        const int base = first_font + OBJECTS_PER_FONT * static_cast<int>(k);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> new_to_old;
        std::vector<std::pair<std::uint32_t, char32_t>> glyph_text;
        for (const auto& [glyph, cp] : fonts_[k].text_of_glyph) {
            new_to_old.emplace_back(subset.new_glyph.at(glyph), glyph);
            glyph_text.emplace_back(subset.new_glyph.at(glyph), fonts_[k].shared_glyphs.count(glyph)
                                                                    ? REPLACEMENT_CHARACTER
                                                                    : cp);
        }
        // The subset may hold glyph 0 even when no text drew it. It then gets a width, but no
        // entry in the map to characters.
        if (subset.new_glyph.count(0) != 0 && fonts_[k].text_of_glyph.count(0) == 0) {
            new_to_old.emplace_back(0, 0);
        }
        // Embedded numbers need not rise with the original ones, and width_array() needs them in
        // order.
        std::sort(new_to_old.begin(), new_to_old.end());
        std::sort(glyph_text.begin(), glyph_text.end());

        // Taken in embedded glyph order, with U+FFFD standing in for shared glyphs, so the tag
        // depends only on what the subset maps.
        std::vector<char32_t> code_points;
        for (const auto& entry : glyph_text) {
            code_points.push_back(entry.second);
        }
        const std::string name = "/" + subset_tag(code_points) + font.postscript_name();
        const FontMetrics& m = font.metrics();
        // The font's five objects are the Type0 font, its CIDFont, the descriptor, the font
        // program and the map to characters. Identity-H together with the identity CIDToGIDMap
        // makes each two-byte code in a page directly a glyph number of the subset, which is why
        // the content streams carry the new numbers.
        out.object(base, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                             " /Encoding /Identity-H /DescendantFonts [" +
                             ObjectWriter::ref(base + 1) + "] /ToUnicode " +
                             ObjectWriter::ref(base + 4) + " >>");
        out.object(base + 1,
                   "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                       " /FontDescriptor " +
                       ObjectWriter::ref(base + 2) + " /CIDToGIDMap /Identity /W " +
                       width_array(font, new_to_old) + " >>");
        std::string italic;
        append_number(italic, m.italic_angle);
        out.object(base + 2, "<< /Type /FontDescriptor /FontName " + name +
                                 " /Flags 4 /FontBBox [" + font_units(font, m.x_min) + " " +
                                 font_units(font, m.y_min) + " " + font_units(font, m.x_max) + " " +
                                 font_units(font, m.y_max) + "] /ItalicAngle " + italic +
                                 " /Ascent " + font_units(font, m.ascent) + " /Descent " +
                                 font_units(font, m.descent) + " /CapHeight " +
                                 font_units(font, m.cap_height) + " /StemV 80 /FontFile2 " +
                                 ObjectWriter::ref(base + 3) + " >>");
        // Length1 is the size of the font program before compression.
        out.stream(base + 3, "/Length1 " + std::to_string(subset.program.size()) + " ",
                   flate(subset.program));
        out.stream(base + 4, "", flate(to_unicode_cmap(glyph_text)));
    }
    out.finish(CATALOG);
}

}  // namespace kvilo::pdf
