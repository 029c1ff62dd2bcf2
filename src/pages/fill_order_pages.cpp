#include "pages/fill_order_pages.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "pages/answer_rooms.hpp"
#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/task_texts.hpp"
#include "pages/text_layout.hpp"
#include "pages/text_pieces.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage FILL_PAGE{"Попълни думи в изречения", 4, FILL_TASK, "filltext"};
constexpr ExercisePage ORDER_PAGE{ORDER_SUBTITLE, 5, ORDER_TASK, "order_sentences"};

// Two frames side by side: the sentences, and 0.6 cm to the right the word bank. They hold three
// sentences and six words; longer lists grow both frames alike, moving the answer lines down,
// and are set smaller only when the answer lines would reach the footer.
constexpr double FILL_TOP = FIRST_TASK_Y - cm(0.9);
constexpr double FRAME_H = cm(4.9);
constexpr double SENTENCES_W = CONTENT_W - cm(6.0);
constexpr double BANK_X = MARGIN + SENTENCES_W + cm(0.6);
constexpr double BANK_W = cm(5.4);
constexpr int ANSWER_LINES = 6;
constexpr double NOTE_DROP = cm(0.9);   // from the frames' bottom to the note
constexpr double LINES_DROP = cm(0.5);  // from the note to the first answer line

// The lowest the frames may reach above the note and the answer lines `gap` apart.
constexpr double lowest_frame_bottom(double gap) {
    return CONTENT_BOTTOM + (ANSWER_LINES - 1) * gap + LINES_DROP + NOTE_DROP;
}

// Text inside a frame keeps 0.6 cm from its edges, left and right.
constexpr double FRAME_PADDING = cm(0.6);
constexpr double TEXT_BOTTOM = FILL_TOP - FRAME_H + FRAME_INNER_PADDING;
constexpr ListRoom SENTENCES_ROOM{MARGIN + FRAME_PADDING,
                                  SENTENCES_W - 2 * FRAME_PADDING,
                                  0,
                                  FILL_TOP - cm(0.9),
                                  cm(1.3),
                                  TEXT_BOTTOM};
// A bank word's continuation lines stand under the word, right of its bullet.
constexpr ListRoom BANK_ROOM{BANK_X + cm(0.5), BANK_W - cm(0.5) - FRAME_PADDING,
                             cm(0.4),          FILL_TOP - cm(1.55),
                             cm(0.62),         TEXT_BOTTOM};

constexpr double ORDER_TOP = FIRST_TASK_Y - cm(0.95);
constexpr double ORDER_PITCH = cm(1.35);
constexpr double ORDER_LINE_X = MARGIN + cm(0.8);
constexpr double ORDER_RULE_DROP = cm(0.55);  // from a sentence's last line to its answer line
// The sentence in order on its line stays clear of the shuffled line above it.
constexpr double ORDER_ANSWER_SIZE = 10;  // pt
constexpr ListRoom ORDER_ROOM{ORDER_LINE_X, PAGE_W - MARGIN - ORDER_LINE_X,  0, ORDER_TOP,
                              ORDER_PITCH,  CONTENT_BOTTOM + ORDER_RULE_DROP};

constexpr double SENTENCE_SIZE = 13;
constexpr double BANK_WORD_SIZE = 12;

std::vector<std::string> bulleted(const std::vector<std::string>& bank) {
    std::vector<std::string> words;
    for (const auto& word : bank) {
        words.push_back("• " + word);
    }
    return words;
}

// `growth` below the frames' own height.
void draw_sentences(PdfCanvas& c, std::string_view f_reg, const ListLayout& layout, double growth,
                    const FitReport& report) {
    draw_box(c, MARGIN, FILL_TOP - FRAME_H - growth, SENTENCES_W, FRAME_H + growth, 12,
             ACCENT_BLUE);
    const TextFont font{f_reg, SENTENCE_SIZE};
    c.set_font(font.name, font.size);
    c.set_fill_color(TEXT_INK);
    if (!layout.fits)
        report.did_not_fit("изреченията не се побират в рамката");
    draw_list(c, font, layout);
    c.set_fill_color(BLACK);
}

void draw_bank(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
               const ListLayout& layout, double growth, const FitReport& report) {
    draw_box(c, BANK_X, FILL_TOP - FRAME_H - growth, BANK_W, FRAME_H + growth, 12, ACCENT_BLUE);
    c.set_font(f_bold, 12);
    c.set_fill_color(ACCENT_BLUE);
    c.draw_centred_string(BANK_X + BANK_W / 2, FILL_TOP - cm(0.7), "Банка думи");
    c.set_fill_color(BLACK);

    const TextFont font{f_reg, BANK_WORD_SIZE};
    c.set_font(font.name, font.size);
    if (!layout.fits)
        report.did_not_fit("банката думи не се побира в рамката");
    draw_list(c, font, layout);
}

// The parts mixed for the pupil, never in their order, which would print the answer. A closing
// mark that stands alone stays last, so the pupil still sees where the sentence ends.
std::string shuffled_line(std::string_view sentence, RandomSource& rng) {
    auto parts = sentence_parts(sentence);
    std::string held_mark;
    if (!parts.empty()) {
        if (const auto& last = parts.back(); last == "." || last == "?" || last == "!") {
            held_mark = last;
            parts.pop_back();
        }
    }
    shuffle_out_of_order(parts, rng);
    if (!held_mark.empty()) {
        parts.push_back(held_mark);
    }
    return join_texts(parts, " / ");
}

}  // namespace

void page_fill_text(const PageContext& ctx, const PageAt& at, const Json& pack) {
    const auto [f_reg, f_bold] = ctx.fonts;
    AnswerRooms* answers = ctx.answers();
    const Classroom* classroom = ctx.classroom();
    const auto content = open_exercise_page(ctx, FILL_PAGE, at);
    const FitReport report = page_report(ctx, FILL_PAGE, at);

    const TextFont sentence_font{f_reg, SENTENCE_SIZE};
    auto sentence_texts = content.texts(member_or_null(pack, "sent"), "filltext.sent", "изречение");
    if (classroom != nullptr)
        sentence_texts = with_gaps_for_bank(
            classroom, sentence_font, sentence_texts,
            content.texts(member_or_null(pack, "bank"), "filltext.bank", "банка: дума"));
    std::vector<std::string> gap_answers;
    if (answers != nullptr) {
        gap_answers = content.texts(member_or_null(pack, "ans"), "filltext.ans", "отговор");
        sentence_texts = with_room_for_answers(sentence_font, sentence_texts, gap_answers);
    }
    const double gap = line_gap(classroom, DEFAULT_LINE_GAP);
    const double lowest_bottom = lowest_frame_bottom(gap) + FRAME_INNER_PADDING;
    const auto sentences =
        lay_out_growing_list(sentence_font, sentence_texts, SENTENCES_ROOM, lowest_bottom);
    const auto bank = lay_out_growing_list(
        {f_reg, BANK_WORD_SIZE},
        bulleted(content.texts(member_or_null(pack, "bank"), "filltext.bank", "банка: дума")),
        BANK_ROOM, lowest_bottom);
    // Both frames grow as far as the longer list needs.
    const double growth = TEXT_BOTTOM - std::min(sentences.bottom, bank.bottom);
    draw_sentences(ctx.c, f_reg, sentences, growth, report);
    draw_bank(ctx.c, f_reg, f_bold, bank, growth, report);
    if (answers != nullptr)
        add_gap_answers(*answers, sentence_font, sentences, gap_answers);

    // Always six lines, whatever the number of sentences.
    const double note_y = FILL_TOP - FRAME_H - growth - NOTE_DROP;
    draw_note(ctx.c, f_reg, note_y, "Препиши отговорите на редовете:");
    draw_lines(ctx.c, MARGIN, note_y - LINES_DROP, CONTENT_W, ANSWER_LINES, gap);
}

void page_order(const PageContext& ctx, const PageAt& at, const Json& sentences) {
    PdfCanvas& c = ctx.c;
    const auto [f_reg, f_bold] = ctx.fonts;
    AnswerRooms* answers = ctx.answers();
    const auto content = open_exercise_page(ctx, ORDER_PAGE, at);

    // One shuffle per sentence, in sentence order; nothing else draws in between.
    const auto in_order = content.texts(sentences, "order_sentences", "изречение");
    std::vector<std::string> lines;
    for (const auto& sentence : in_order) {
        lines.push_back(shuffled_line(sentence, ctx.rng));
    }
    const TextFont font{f_reg, 12};
    // The classroom layout keeps clear room between the mixed words' descenders and their answer
    // line, and as much as ever from that line to the next sentence.
    const double rule_drop = ctx.classroom() != nullptr
                                 ? CLASSROOM_CLEAR_ROOM + DESCENT_EM * font.size
                                 : ORDER_RULE_DROP;
    ListRoom room = ORDER_ROOM;
    room.pitch += rule_drop - ORDER_RULE_DROP;
    room.bottom += rule_drop - ORDER_RULE_DROP;
    const auto layout = lay_out_list(font, lines, room);
    if (!layout.fits)
        page_report(ctx, ORDER_PAGE, at).did_not_fit("изреченията не се побират на страницата");
    // A list set smaller sets its numbers smaller with it.
    const double label_size = 11 * layout.size / font.size;
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const auto& sentence = layout.texts[i];
        draw_coloured_text(c, f_bold, label_size, HEADING_INK, MARGIN, sentence.first_y,
                           std::to_string(i + 1) + ")");
        c.set_font(f_reg, layout.size);
        c.set_fill_color(TEXT_INK);
        for (const auto& line : sentence.lines)
            c.draw_string(line.x, line.y, line.text);
        c.set_fill_color(BLACK);
        draw_lines(c, MARGIN, sentence.last_y - rule_drop, CONTENT_W, 1);
        if (answers != nullptr) {
            const AnswerLine rule{MARGIN, layout.size,        sentence.last_y,
                                  MARGIN, MARGIN + CONTENT_W, sentence.last_y - rule_drop};
            const std::string written = sentence_in_order(sentence_parts(in_order[i]));
            add_line_answers(*answers, {f_reg, ORDER_ANSWER_SIZE}, {&rule, 1}, {&written, 1});
        }
    }
}

}  // namespace kvilo
