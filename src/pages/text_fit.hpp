#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/geometry.hpp"

namespace kvilo {

// How a text is kept inside the room the layout gives it: broken at spaces into lines that fit
// its width, or set smaller, never under 8 pt. A text that fits its room is left exactly as it is.
// Widths are measured with the registered fonts (text_width), as the canvas places the glyphs.

inline constexpr double SMALLEST_TEXT_SIZE = 8.0;  // pt
// An answer on a solved copy is written at the size of the text it belongs to and never smaller
// than this: read at arm's length by the teacher checking the pupil's page beside it.
inline constexpr double SMALLEST_ANSWER_SIZE = 10.0;  // pt
// A continuation line stands this many times the font size below the line before it.
inline constexpr double CONTINUATION_PITCH_EM = 1.2;
// The part of a line below its baseline that descenders may take, in font sizes.
inline constexpr double DESCENT_EM = 0.3;
// Text that flows down a page stops above the footer.
inline constexpr double CONTENT_BOTTOM = cm(2.0);
// A framed text's descenders keep this far above the frame's bottom edge, so no gap or word sits
// on it.
inline constexpr double FRAME_INNER_PADDING = cm(0.1);
// A warning quotes at most this many characters of the text it is about.
inline constexpr std::size_t QUOTED_CHARS = 60;

// A registered font name and a size in points.
struct TextFont {
    std::string_view name;
    double size;
};

double width_of(const TextFont& font, std::string_view text);

// The font a solved copy writes the answer to a text in `font` in.
inline TextFont answer_font(const TextFont& font) {
    return {font.name, font.size < SMALLEST_ANSWER_SIZE ? SMALLEST_ANSWER_SIZE : font.size};
}

// The height above the baseline of the middle of the font's box, from its descender to its
// ascender: a text set there is centred on a line across that middle.
double box_middle(const TextFont& font);

// The pieces a text may be broken between: its words, except that a one-letter word (в, с, к, у,
// и, а, о, я) goes with the word after it, as Bulgarian typesetting wants.
std::vector<std::string_view> unbreakable_pieces(std::string_view text);

// The text broken at spaces into lines: the first no wider than `first_w`, the others no wider
// than `rest_w`. A piece wider than its line stands alone on it. A text that fits is one line.
std::vector<std::string> break_text(const TextFont& font, std::string_view text, double first_w,
                                    double rest_w);

// The largest size, at most font.size, at which `text` is no wider than `width`; below 8 pt
// when even 8 pt is too wide.
double size_to_fit(const TextFont& font, std::string_view text, double width);

// The room of a list of texts, one under another; each may take several lines.
struct ListRoom {
    double x;
    double width;
    double indent;  // of continuation lines
    double top;     // the first baseline
    double pitch;   // from one text's last line to the next text, at the list's own size
    double bottom;  // the lowest point a line's descenders may reach
};

struct PlacedLine {
    double x;
    double y;
    std::string text;
};

// Where the lines of one text of a list stand.
struct PlacedText {
    double first_y;
    double last_y;
    std::vector<PlacedLine> lines;  // none for an empty text
};

struct ListLayout {
    double size = 0;
    std::vector<PlacedText> texts;
    double next_y = 0;  // the baseline a further text would take
    bool fits = true;
    double bottom = 0;  // the room's bottom, lower when the room grew
};

// Lays out `texts` in `room` at font.size; when they do not fit its height, sets the whole list
// smaller, size and pitch together, down to 8 pt. What does not fit even then is laid out as if
// nothing were measured: one line each at font.size, `pitch` apart, and `fits` is false.
ListLayout lay_out_list(const TextFont& font, std::span<const std::string> texts,
                        const ListRoom& room);

// As lay_out_list, but the room first grows downward, its bottom as low as `lowest_bottom`, and
// only a list that does not fit even then is set smaller. A list that fits the room as it is
// stays exactly as lay_out_list places it; `bottom` says how far the room reaches.
ListLayout lay_out_growing_list(const TextFont& font, std::span<const std::string> texts,
                                const ListRoom& room, double lowest_bottom);

// How far further down a list ends than it would unbroken; 0 when it ends higher.
double growth(const ListLayout& layout, std::size_t count, const ListRoom& room);

// One text and the answer line after it, in a row that ends at `line_end`.
struct EntryRoom {
    double x;
    double line_start;  // where the answer line starts when the text fits before it
    double line_end;
    // On a solved copy, how long the answer written on the line is: a shorter line grows to hold
    // it, starting further left.
    double answer_w = 0;
};

struct EntryFit {
    double size;
    double line_start;
    bool fits;
};

// A text wider than the room before its line moves the line to start 0.3 cm after the text,
// keeping its end, as long as the line stays at least 1.5 cm long; otherwise the text is set
// smaller so that it does. Below 8 pt nothing changes and `fits` is false. A line shorter than
// its answer starts further left, as far as 0.3 cm after the text.
EntryFit fit_entry(const TextFont& font, std::string_view text, const EntryRoom& room);

// „text“ for a warning, cut after 60 characters with "…".
std::string quoted_in_warning(std::string_view text);

// The places on a worksheet whose texts do not fit even at 8 pt, one line each.
using FitWarnings = std::vector<std::string>;

// Names the page in what it reports: "Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно))".
class FitReport {
  public:
    FitReport(std::string page, FitWarnings* sink);

    // `item` says what did not fit: "изреченията не се побират в рамката".
    void did_not_fit(std::string_view item) const;

  private:
    std::string page_;
    FitWarnings* sink_;
};

}  // namespace kvilo
