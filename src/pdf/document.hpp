#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "pdf/content_stream.hpp"
#include "pdf/font.hpp"
#include "pdf/object_writer.hpp"
#include "pdf/page_store.hpp"

namespace kvilo::pdf {

// A PDF document of equal pages. Its finished pages are kept aside (PageStore) until the file is
// written, at the end, since the subsets and thus the glyph numbers in every page are known only
// then. Each font is embedded once, as a subset of the
// characters the document sets in it, with widths and a map back to the characters so that
// text extracts and searches exactly. A character the font has no glyph for is drawn as the
// font's missing glyph (a box), and that glyph extracts as U+FFFD, the replacement character:
// never as another character. No dates and no random names: the same drawing gives the same
// bytes.
class Document {
  public:
    // A character that a font has no glyph for, and the page (from 1) where it is first drawn.
    struct MissingCharacter {
        char32_t code_point;
        int page;
    };

    Document(double page_width, double page_height);

    // The resource number under which pages set text in `font`.
    int use_font(const std::shared_ptr<const Font>& font);
    const Font& font(int number) const;

    // The glyphs of UTF-8 `text` in font `number`, one per character; the characters are
    // remembered for the subset and for text extraction.
    std::vector<std::uint32_t> glyphs(int number, std::string_view text);

    // The page being drawn.
    ContentStream& page() { return page_; }
    // Ends the page being drawn and starts another.
    void end_page();

    // Each character drawn without a glyph, once, in the order first drawn since the last
    // take_missing_characters().
    const std::vector<MissingCharacter>& missing_characters() const { return missing_; }
    // Those, after which each is found anew where a later page draws it: a part of the document
    // that is reported on by itself, one pupil's worksheet, names what it lacks.
    std::vector<MissingCharacter> take_missing_characters();

    // Writes the finished file to `sink`, piece by piece. The page being drawn counts when
    // something is on it, or when it would be the only page: a document has at least one.
    void finish(const Sink& sink) const;
    // The finished file in one piece.
    std::string finish() const;

  private:
    struct UsedFont {
        std::shared_ptr<const Font> font;
        std::map<std::uint32_t, char32_t> text_of_glyph;  // the first character seen
        // By glyph: the same first character, looked up without a search, or NOT_SEEN.
        std::vector<char32_t> first_seen;
        std::set<std::uint32_t> shared_glyphs;  // drawn for more than one character
    };

    double page_width_;
    double page_height_;
    std::vector<UsedFont> fonts_;
    PageStore finished_;
    ContentStream page_;
    std::vector<MissingCharacter> missing_;
    std::unordered_set<char32_t> missing_seen_;
};

}  // namespace kvilo::pdf
