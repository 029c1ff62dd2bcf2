/*
 * Works out where each answer of a solved page goes: the functions that take an AnswerRooms append
 * placed texts or links to it and draw nothing themselves. A text with gaps takes two steps: its
 * gaps are lengthened before the layout, and once the lines are laid out add_gap_answers walks the
 * gaps in the same order and centres an answer on each. Answers meet their gaps, lines and
 * patterns by position alone, so the lists must come in matching order. Places along a line are
 * sums of measured widths, so the fonts and sizes must be those the page is drawn with.
 */
#include "pages/answer_rooms.hpp"

#include <algorithm>
#include <map>

#include "pages/geometry.hpp"
#include "pages/text_pieces.hpp"
#include "template/entry_text.hpp"

namespace kvilo {

namespace {

// The question each tag of the built-in template stands for; a template may also tag a word with
// the question itself.
const std::map<std::string_view, std::string_view>& questions_of_tags() {
    // Built on the first call and kept. Its views point at string literals, so a question taken
    // from it stays valid after the call.
    static const std::map<std::string_view, std::string_view> table = {
        {"noun", "Какво е това?"}, {"adj_m", "Какъв?"},  {"adj_f", "Каква?"},
        {"adj_n", "Какво?"},       {"adj_pl", "Какви?"},
    };
    return table;
}

// The space between a word and the end of its link, and how far past the widest left word the
// links bend.
constexpr double AFTER_WORD = cm(0.15);
constexpr double LEADER_PAST_WIDEST = cm(0.3);

// Between an answer and either end of the gap it fills, so that it never meets the words around.
constexpr double GAP_CLEARANCE = cm(0.1);

// A crossword letter: its size and baseline against the cell's side, and the part of the cell's
// width it may take. It keeps below the number in the cell's top-left corner.
constexpr double GRID_LETTER_SHARE = 0.46;
// In a cell of side 20 the letter is 9.2 high in font size, its baseline lies 3.4 above the cell's
// bottom and its room is 16 wide.
constexpr double GRID_LETTER_RAISE = 0.17;
constexpr double GRID_LETTER_ROOM = 0.8;

// The texts with each gap lengthened until it is as wide as `needed` says for it, given the gaps
// counted in order across the texts; 0 leaves a gap as it is.
template <class Needed>
std::vector<std::string> with_gaps_widened(const TextFont& font, std::span<const std::string> texts,
                                           Needed&& needed) {
    std::vector<std::string> widened;
    // Runs on across the texts and is not reset for each one, so the caller's numbering follows
    // the whole list.
    std::size_t next = 0;
    for (const std::string_view text : texts) {
        std::string result;
        std::size_t from = 0;
        for (const auto& gap : gaps_in(text)) {
            std::string run(text.substr(gap.start, gap.length));
            const double width = needed(next++);
            // Grows by whole underscores, so the gap may end up to one underscore wider than
            // asked: with underscores 5 wide, a gap of three asked to be 22 wide becomes five, 25
            // wide.
            while (width_of(font, run) < width)
                run += '_';
            // The offsets count in the untouched original, so gaps widened earlier do not shift
            // them.
            result += text.substr(from, gap.start - from);
            result += run;
            from = gap.start + gap.length;
        }
        result += text.substr(from);
        widened.push_back(std::move(result));
    }
    return widened;
}

}  // namespace

std::vector<std::string> with_room_for_answers(const TextFont& font,
                                               std::span<const std::string> texts,
                                               std::span<const std::string> answers) {
    // The answer is measured in the answer font and the gap in the text's own. The two clearances
    // added here are the ones add_gap_answers takes off again, which leaves at least the answer's
    // width if the text is laid out at this size. Gaps past the last answer ask for 0 and stay as
    // they are.
    return with_gaps_widened(font, texts, [&](std::size_t gap) {
        return gap < answers.size() ? width_of(answer_font(font), answers[gap]) + 2 * GAP_CLEARANCE
                                    : 0.0;
    });
}

std::vector<std::string> with_gaps_at_least(const TextFont& font,
                                            std::span<const std::string> texts, double width) {
    return with_gaps_widened(font, texts, [width](std::size_t) { return width; });
}

double widest_word(const TextFont& font, std::span<const std::string> words) {
    double widest = 0;
    for (const auto& word : words)
        widest = std::max(widest, width_of(font, word));
    return widest;
}

void add_gap_answers(AnswerRooms& rooms, const TextFont& font, const ListLayout& layout,
                     std::span<const std::string> answers) {
    // Only the name comes from the font passed in; measuring at a size other than the layout's
    // would put the answers beside their gaps.
    const TextFont laid_out{font.name, layout.size};
    std::size_t next = 0;
    for (const auto& text : layout.texts) {
        for (const auto& line : text.lines) {
            for (const auto& gap : gaps_in(line.text)) {
                if (next == answers.size())
                    return;
                const std::string_view text = line.text;
                // With the line at 100, 40 of text before the gap and a gap 30 wide, the gap
                // starts at 140 and the answer is centred at 155.
                const double start = line.x + width_of(laid_out, text.substr(0, gap.start));
                const double width = width_of(laid_out, text.substr(gap.start, gap.length));
                rooms.texts.push_back({answers[next++], answer_font(laid_out), Anchor::centre,
                                       start + width / 2, line.y, width - 2 * GAP_CLEARANCE});
            }
        }
    }
    for (; next < answers.size(); ++next)
        rooms.without_room.push_back(answers[next]);
}

void add_line_answers(AnswerRooms& rooms, const TextFont& font, std::span<const AnswerLine> lines,
                      std::span<const std::string> answers) {
    // Stops at the shorter list, so a line without an answer stays blank.
    for (std::size_t i = 0; i < std::min(lines.size(), answers.size()); ++i) {
        const auto& line = lines[i];
        // Its descenders reach down to the line, not through it.
        const TextFont written = answer_font(font);
        rooms.texts.push_back({answers[i], written, Anchor::left, line.x1 + ANSWER_INDENT,
                               line.y + DESCENT_EM * written.size,
                               line.x2 - line.x1 - ANSWER_INDENT});
    }
}

// Only the letter's width matters here: it moves what follows, while the letter itself is left to
// the caller. For "к□т" with "о" the pieces are "к" at 0 and "т" after the widths of "к" and "о",
// and the one letter starts after "к".
FilledPattern fill_in(const TextFont& font, std::string_view pattern, std::string_view letter) {
    FilledPattern filled;
    double x = 0;
    for (std::size_t from = 0;;) {
        const auto at = pattern.find(MISSING_LETTER, from);
        // Without a further square the count is npos, which takes the rest of the pattern.
        const auto piece = pattern.substr(from, at == std::string_view::npos ? at : at - from);
        if (!piece.empty())
            filled.pieces.emplace_back(x, piece);
        x += width_of(font, piece);
        if (at == std::string_view::npos)
            return filled;
        filled.letters.push_back(x);
        x += width_of(font, letter);
        // The square is several bytes long in UTF-8, so stepping by one would land inside it.
        from = at + MISSING_LETTER.size();
    }
}

void add_ortho_answers(AnswerRooms& rooms, std::string_view f_reg,
                       std::span<const std::string> patterns, std::span<const AnswerLine> lines,
                       std::span<const std::string> letters, std::span<const std::string> words,
                       double size, std::string_view letter_room) {
    for (std::size_t i = 0; i < std::min({patterns.size(), lines.size(), letters.size()}); ++i) {
        const auto& line = lines[i];
        const TextFont font{f_reg, line.entry_size};
        if (!letter_room.empty()) {
            const double room = width_of(font, letter_room);
            // Filling the pattern with the placeholder gives every square the same room, whatever
            // the letter's width. A pattern with several squares gets the same letter in each.
            for (const double x : fill_in(font, patterns[i], letter_room).letters) {
                rooms.texts.push_back({letters[i], font, Anchor::centre,
                                       line.entry_x + x + room / 2, line.baseline, room});
            }
            continue;
        }
        // Here the letter's own width sets where the rest of the word and any later squares start.
        for (const double x : fill_in(font, patterns[i], letters[i]).letters) {
            rooms.texts.push_back({letters[i], font, Anchor::left, line.entry_x + x, line.baseline,
                                   width_of(font, letters[i])});
        }
    }
    // The whole words are written at `size`, while the letters above follow each line's entry
    // size.
    add_line_answers(rooms, {f_reg, size}, lines, words);
}

void add_grid_letters(AnswerRooms& rooms, std::string_view f_bold, const CrosswordGrid& grid,
                      const GridPlace& place) {
    const TextFont font{f_bold, GRID_LETTER_SHARE * place.cell};
    for (std::size_t r = 0; r < grid.size(); ++r) {
        // Rows count downward while y grows upward: with the top at 500 and cells of 20, row 0 has
        // its bottom at 480 and row 1 at 460.
        const double bottom = place.top - (r + 1) * place.cell;
        for (std::size_t k = 0; k < grid[r].size(); ++k) {
            if (grid[r][k] == EMPTY_CELL)
                continue;
            rooms.texts.push_back(
                {grid[r][k], font, Anchor::centre, place.x + (k + 0.5) * place.cell,
                 bottom + GRID_LETTER_RAISE * place.cell, GRID_LETTER_ROOM * place.cell});
        }
    }
}

std::string sentence_in_order(std::span<const std::string> parts) {
    std::string sentence;
    for (const auto& part : parts) {
        // Must come before front(), which needs a non-empty string.
        if (part.empty())
            continue;
        // A mark that closes a word stands right after it, without a space.
        const bool closing =
            std::string_view(",.!?:;").find(part.front()) != std::string_view::npos;
        // Looking at one byte is enough, since a Cyrillic letter in UTF-8 never begins with an
        // ASCII byte. "Мая", "рисува", "." give "Мая рисува." before closed_up.
        if (!sentence.empty() && !closing)
            sentence += ' ';
        sentence += part;
    }
    return closed_up(std::move(sentence));
}

std::string_view question_of_tag(std::string_view tag) {
    const auto known = questions_of_tags().find(tag);
    // An unknown tag comes back as the same view, so the result must not outlive the caller's
    // string.
    return known == questions_of_tags().end() ? tag : known->second;
}

void add_match_links(AnswerRooms& rooms, std::span<const MatchWord> words,
                     std::span<const QuestionSpot> questions) {
    // A right edge, not a width. It takes in every left word, even one without a question, so that
    // no bend falls within a longer word's extent.
    double widest_left = 0;
    for (const auto& word : words) {
        if (word.left)
            widest_left = std::max(widest_left, word.x2);
    }
    // Finds the highlight by the question's text; of two with the same question the first is
    // taken. The pointer leads into `questions`, and is null when the page lacks that question.
    const auto spot_of = [&](const std::string& tag) -> const QuestionSpot* {
        const std::string_view question = question_of_tag(tag);
        const auto spot = std::find_if(questions.begin(), questions.end(),
                                       [&](const auto& q) { return q.question == question; });
        return spot == questions.end() ? nullptr : &*spot;
    };
    bool any = false;
    for (const auto& word : words) {
        const QuestionSpot* spot = spot_of(word.tag);
        if (spot == nullptr)
            continue;
        any = true;
        // Through the middle of the word's small letters.
        const double y = word.y + 0.27 * word.size;
        if (word.left) {
            // Left links run level to a shared bend and only then slant to the highlight, so they
            // do not cross longer words. The bend moves left where needed to stay 0.2 cm short of
            // the highlight.
            const double leader = std::min(widest_left + LEADER_PAST_WIDEST, spot->x1 - cm(0.2));
            rooms.links.push_back({{{word.x2 + AFTER_WORD, y}, {leader, y}, {spot->x1, spot->y}}});
        } else {
            // A right word needs no bend: one straight stroke from the highlight's right edge to
            // just before the word.
            rooms.links.push_back({{{spot->x2, spot->y}, {word.x1 - AFTER_WORD, y}}});
        }
    }
    rooms.none_in_template = !any;
}

}  // namespace kvilo
