/*
 * Measures texts and finds the size, line breaks and positions at which they fit their room. A
 * list is tried at ever smaller sizes: place() breaks and stacks its texts, and the result is then
 * checked for depth and width. A single entry is shrunk in one step instead, because its width is
 * proportional to its size. When even the smallest size fails, the original size comes back marked
 * as not fitting, and the caller can name the text through FitReport.
 */
#include "pages/text_fit.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "pdf/font_registry.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr double SIZE_STEP = 0.25;  // pt, how much smaller each try sets a list
constexpr double GAP_AFTER_ENTRY = cm(0.3);
constexpr double SHORTEST_ANSWER_LINE = cm(1.5);

// The texts from room.top down; a text's continuation lines push the later texts down.
ListLayout place(const TextFont& font, std::span<const std::string> texts, const ListRoom& room,
                 bool measured) {
    ListLayout layout;
    layout.size = font.size;
    const double continuation = CONTINUATION_PITCH_EM * font.size;
    double grown = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double first_y = room.top - i * room.pitch - grown;
        PlacedText placed{first_y, first_y, {}};
        // An empty text draws no line but still takes its row, so entry i of the layout always
        // belongs to text i.
        if (!texts[i].empty()) {
            const auto lines =
                measured ? break_text(font, texts[i], room.width, room.width - room.indent)
                         : std::vector<std::string>{texts[i]};
            for (std::size_t k = 0; k < lines.size(); ++k) {
                placed.lines.push_back(
                    {room.x + (k > 0 ? room.indent : 0), first_y - k * continuation, lines[k]});
            }
            placed.last_y = placed.lines.back().y;
            // Only the lines after the first add depth: three lines push the later texts down by
            // two continuation pitches.
            grown += (lines.size() - 1) * continuation;
        }
        layout.texts.push_back(std::move(placed));
    }
    layout.next_y = room.top - texts.size() * room.pitch - grown;
    return layout;
}

// The lowest point the list's descenders reach; `otherwise` when it draws no line.
double lowest_point(const ListLayout& layout, double otherwise) {
    double lowest = otherwise;
    for (const auto& text : layout.texts) {
        if (!text.lines.empty())
            lowest = std::min(lowest, text.last_y - DESCENT_EM * layout.size);
    }
    return lowest;
}

// Words that Bulgarian typesetting never leaves at the end of a line.
constexpr std::string_view ONE_LETTER_WORDS[] = {"в", "с", "к", "у", "и", "а", "о", "я",
                                                 "В", "С", "К", "У", "И", "А", "О", "Я"};

// The comparison is with the whole word, byte for byte, so a letter with punctuation attached,
// such as "и,", does not count.
bool is_one_letter_word(std::string_view word) {
    return std::find(std::begin(ONE_LETTER_WORDS), std::end(ONE_LETTER_WORDS), word) !=
           std::end(ONE_LETTER_WORDS);
}

// Breaking alone does not ensure the width: a piece wider than the room is never split and stands
// on a line of its own. Each line is measured from its own x, so an indent counts too.
bool too_wide(const ListLayout& layout, const TextFont& font, const ListRoom& room) {
    for (const auto& text : layout.texts) {
        for (const auto& line : text.lines) {
            if (line.x + width_of(font, line.text) > room.x + room.width)
                return true;
        }
    }
    return false;
}

}  // namespace

double width_of(const TextFont& font, std::string_view text) {
    return text_width(font.name, font.size, text);
}

// The height above the baseline of the middle between ascent and descent. With 800 and -200 in an
// em of 1000, a 12 pt font gives 300 / 1000 * 12 = 3.6 pt.
double box_middle(const TextFont& font) {
    const auto face = find_font(font.name);
    if (!face)
        throw std::logic_error("no font registered as " + std::string(font.name));
    const auto& m = face->metrics();
    return (m.ascent + m.descent) / 2.0 / face->units_per_em() * font.size;
}

// Splits at spaces, keeping a one-letter word with the word after it: "Ние сме в клас" gives
// "Ние", "сме", "в клас". Two spaces in a row give an empty piece, so joining the pieces with
// single spaces restores the text. The pieces are views into `text`, and an empty text gives one
// empty piece.
std::vector<std::string_view> unbreakable_pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    // Whether the last piece waits for the next word: it ends in a one-letter word, perhaps with
    // spaces after it.
    bool waiting = false;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (waiting) {
            // The piece runs on over the spaces to the end of this word.
            const auto from = static_cast<std::size_t>(pieces.back().data() - text.data());
            pieces.back() = text.substr(from, end - from);
        } else {
            pieces.push_back(word);
        }
        waiting = is_one_letter_word(word) || (waiting && word.empty());
        if (end == text.size())
            return pieces;
        start = end + 1;
    }
}

// Fills each line with as many pieces as fit, the first line within `first_w` and the others
// within `rest_w`. At least one line is always returned, which place() relies on when it takes the
// last one.
std::vector<std::string> break_text(const TextFont& font, std::string_view text, double first_w,
                                    double rest_w) {
    if (width_of(font, text) <= first_w)
        return {std::string(text)};
    // Each word is measured once: a line's width in font units is the sum of its words' and
    // spaces', the same sum measuring the line whole gives.
    const FontFace face = registered_font(font.name);
    const long long space = face->units(" ");
    std::vector<std::string> lines;
    std::string line;
    long long line_units = 0;
    bool started = false;
    for (const auto& word : unbreakable_pieces(text)) {
        const double room = lines.empty() ? first_w : rest_w;
        const long long word_units = face->units(word);
        // A flag is needed rather than line.empty(), since the first piece is itself empty when
        // the text starts with a space.
        if (!started) {
            line = word;
            line_units = word_units;
            started = true;
        } else if (face->points(line_units + space + word_units, font.size) <= room) {
            line.append(" ").append(word);
            line_units += space + word_units;
        } else {
            lines.push_back(line);
            line = word;
            line_units = word_units;
        }
    }
    lines.push_back(line);
    return lines;
}

// A 14 pt text 200 wide in a width of 100 gives 7 pt. No lower limit is applied here; callers
// compare the result with their own smallest size.
double size_to_fit(const TextFont& font, std::string_view text, double width) {
    const double w = width_of(font, text);
    // Widths grow in proportion to the size.
    return w <= width ? font.size : font.size * width / w;
}

ListLayout lay_out_list(const TextFont& font, std::span<const std::string> texts,
                        const ListRoom& room) {
    return lay_out_growing_list(font, texts, room, room.bottom);
}

// Returns the first, and so the largest, size at which the list stays above `lowest_bottom` and
// within its width. Smaller sizes may also break into fewer lines, so each try is laid out afresh.
ListLayout lay_out_growing_list(const TextFont& font, std::span<const std::string> texts,
                                const ListRoom& room, double lowest_bottom) {
    lowest_bottom = std::min(lowest_bottom, room.bottom);
    for (double size = font.size; size >= SMALLEST_TEXT_SIZE; size -= SIZE_STEP) {
        const TextFont tried{font.name, size};
        ListRoom scaled = room;
        // The pitch shrinks with the text: 20 at 12 pt becomes 15 at 9 pt. It is scaled from the
        // original room each time, so the tries do not compound.
        scaled.pitch = room.pitch * size / font.size;
        auto layout = place(tried, texts, scaled, true);
        layout.bottom = lowest_point(layout, room.bottom);
        if (layout.bottom >= lowest_bottom && !too_wide(layout, tried, scaled))
            return layout;
    }
    // No size fitted, so each text is placed whole on one line at the full size, and `fits` tells
    // the caller to report it.
    auto as_drawn = place(font, texts, room, false);
    as_drawn.fits = false;
    as_drawn.bottom = lowest_bottom;
    return as_drawn;
}

// How far broken lines pushed the end of the list down. Five texts from 700 at a pitch of 20 would
// end at 600; a next_y of 576 gives 24. A list set smaller can end higher than that, which counts
// as no growth.
double growth(const ListLayout& layout, std::size_t count, const ListRoom& room) {
    const double unbroken_next = room.top - static_cast<double>(count) * room.pitch;
    return std::max(0.0, unbroken_next - layout.next_y);
}

EntryFit fit_entry(const TextFont& font, std::string_view text, const EntryRoom& room) {
    const double w = width_of(font, text);
    EntryFit fit{font.size, room.line_start, true};
    // The text runs past the usual start of its answer line, so the line starts after the text
    // instead. The text is first shrunk as far as needed to leave the shortest answer line and the
    // gap before it.
    if (room.x + w > room.line_start) {
        const double widest = room.line_end - SHORTEST_ANSWER_LINE - GAP_AFTER_ENTRY - room.x;
        const double size = size_to_fit(font, text, widest);
        if (size < SMALLEST_TEXT_SIZE)
            return {font.size, room.line_start, false};
        fit = {size, room.x + w * size / font.size + GAP_AFTER_ENTRY, true};
    }
    // The line is shorter than the answer needs, so it starts `answer_w` before its end, but never
    // closer to the text than the gap. With an end at 300 and an answer of 220, it starts at 80 if
    // the text and gap end before that.
    if (room.line_end - fit.line_start < room.answer_w) {
        const double after_text = room.x + w * fit.size / font.size + GAP_AFTER_ENTRY;
        fit.line_start = std::max(after_text, room.line_end - room.answer_w);
    }
    return fit;
}

// Cut by code points, not bytes, so that a Cyrillic letter is never halved; the ellipsis appears
// only when something was cut off.
std::string quoted_in_warning(std::string_view text) {
    const auto shown = first_code_points(text, QUOTED_CHARS);
    return "„" + std::string(shown) + (shown.size() < text.size() ? "…" : "") + "“";
}

FitReport::FitReport(std::string page, FitWarnings* sink) : page_(std::move(page)), sink_(sink) {}

// Without a sink the message is dropped, which lets a page be drawn again without reporting its
// texts twice.
void FitReport::did_not_fit(std::string_view item) const {
    if (sink_ != nullptr)
        sink_->push_back(page_ + ": " + std::string(item));
}

}  // namespace kvilo
