#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/crossword.hpp"
#include "pages/color.hpp"
#include "pages/crossword_numbers.hpp"
#include "pages/text_fit.hpp"
#include "pages/text_layout.hpp"

namespace kvilo {

// Where the solved copy of a page writes its answers. A renderer handed rooms to fill says, as it
// lays out the pupil's page, where each answer goes; solved_page draws them over that page.

// The teacher's red pen: apart from every colour of the pupil's pages, and dark enough to stay
// clear in a black-and-white print.
inline constexpr Color ANSWER_INK = rgb("#B91C1C");

// An answer on one line, anchored at x on baseline y, in a room `width` wide.
struct AnswerText {
    std::string text;
    TextFont font;
    Anchor anchor;
    double x;
    double y;
    double width;
};

struct Point {
    double x;
    double y;
};

// A word joined to its question by a line through `points`.
struct AnswerLink {
    std::vector<Point> points;
};

// What a page whose answers the template does not hold says of them.
inline constexpr std::string_view NO_ANSWERS_NOTE = "(без отговори в шаблона)";

struct AnswerRooms {
    std::string page;  // how warnings name the solved page
    std::vector<AnswerText> texts;
    std::vector<AnswerLink> links;
    // Answers the page has no room for, such as a gap text's answer without its gap.
    std::vector<std::string> without_room;
    // The template holds no answers for the page: it is shown as the pupil sees it, with a note.
    bool none_in_template = false;
};

// The texts of a solved copy, each gap (a run of underscores) lengthened until the answer that
// fills it, at the text's size, fits inside it with room to spare: the text then goes on further
// right, and breaks into lines where it no longer fits its room. Gaps and answers are taken in
// order across the texts; a gap already wide enough stays as it is.
std::vector<std::string> with_room_for_answers(const TextFont& font,
                                               std::span<const std::string> texts,
                                               std::span<const std::string> answers);

// The texts with every gap (a run of underscores) lengthened to at least `width` at `font`.
std::vector<std::string> with_gaps_at_least(const TextFont& font,
                                            std::span<const std::string> texts, double width);

// The width of the widest of `words` in `font`; 0 for none.
double widest_word(const TextFont& font, std::span<const std::string> words);

// The answers of a list of texts with gaps (runs of underscores), in gap order across the list:
// each centred on its gap, in the list's font at the size it was laid out at, never under 10 pt.
void add_gap_answers(AnswerRooms& rooms, const TextFont& font, const ListLayout& layout,
                     std::span<const std::string> answers);

// Each answer on its answer line, standing on it as handwriting does; the line grew to hold it
// where it could (draw_answer_columns).
void add_line_answers(AnswerRooms& rooms, const TextFont& font, std::span<const AnswerLine> lines,
                      std::span<const std::string> answers);

// The square that stands for a missing letter on the missing-letter page.
inline constexpr std::string_view MISSING_LETTER = "□";

// A pattern with its squares filled in by the letter: where each piece of the pattern's own text
// and each letter start, from the pattern's start, in `font`.
struct FilledPattern {
    std::vector<std::pair<double, std::string>> pieces;
    std::vector<double> letters;
};

FilledPattern fill_in(const TextFont& font, std::string_view pattern, std::string_view letter);

// The missing-letter page: each letter at its word's size where the square stood, the whole word
// on the line. `patterns` are the patterns with their squares, as the pupil's page draws them.
// Where `letter_room` stands in each square's place, as the classroom layout's box, the letter is
// centred in it.
void add_ortho_answers(AnswerRooms& rooms, std::string_view f_reg,
                       std::span<const std::string> patterns, std::span<const AnswerLine> lines,
                       std::span<const std::string> letters, std::span<const std::string> words,
                       double size, std::string_view letter_room = {});

// Every letter of the crossword in its cell, below the corner its number may take.
void add_grid_letters(AnswerRooms& rooms, std::string_view f_bold, const CrosswordGrid& grid,
                      const GridPlace& place);

// The word-order page's parts as the pupil writes them: "Мая рисува цвете в тетрадката."
std::string sentence_in_order(std::span<const std::string> parts);

// A word of the matching page as drawn, with the tag that says which question it answers.
struct MatchWord {
    std::string tag;
    double x1;  // where the word starts and ends
    double x2;
    double y;  // baseline
    double size;
    bool left;  // in the left column, else the right one
};

// A question's highlight, between the two columns of words.
struct QuestionSpot {
    std::string question;
    double x1;
    double x2;
    double y;  // the middle of the highlight
};

// The question a matching word's tag names: a built-in tag's question, or the tag itself.
std::string_view question_of_tag(std::string_view tag);

// Joins each word whose tag names a question on the page to that question's highlight: a short
// stroke along the word, then across the empty gap to the highlight. Without any such word the
// page gets the note that the template holds no answers.
void add_match_links(AnswerRooms& rooms, std::span<const MatchWord> words,
                     std::span<const QuestionSpot> questions);

}  // namespace kvilo
