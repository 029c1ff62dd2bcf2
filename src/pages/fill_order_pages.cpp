#include "pages/fill_order_pages.hpp"

#include <string>
#include <vector>

#include "pages/exercise_page.hpp"
#include "pages/frame.hpp"
#include "pages/text_layout.hpp"
#include "pages/text_pieces.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr ExercisePage FILL_PAGE{"Попълни думи в изречения", 4,
                                 "Попълни изреченията с думи от банката."};
constexpr ExercisePage ORDER_PAGE{"Подреди думите в изречение", 5,
                                  "Подреди думите и препиши изречението правилно."};

// Two frames side by side: the sentences, and 0.6 cm to the right the word bank. Neither grows:
// the sentence frame holds three sentences, the bank frame six words.
constexpr double FILL_TOP = FIRST_TASK_Y - cm(0.9);
constexpr double FRAME_H = cm(4.9);
constexpr double SENTENCES_W = CONTENT_W - cm(6.0);
constexpr double BANK_X = MARGIN + SENTENCES_W + cm(0.6);
constexpr double BANK_W = cm(5.4);
constexpr int ANSWER_LINES = 6;

constexpr double ORDER_TOP = FIRST_TASK_Y - cm(0.95);
constexpr double ORDER_PITCH = cm(1.35);

void draw_sentences(PdfCanvas& c, std::string_view f_reg,
                    const std::vector<std::string>& sentences) {
    draw_box(c, MARGIN, FILL_TOP - FRAME_H, SENTENCES_W, FRAME_H, 12, ACCENT_BLUE);
    c.set_font(f_reg, 13);
    c.set_fill_color(TEXT_INK);
    draw_text_list(c, sentences, MARGIN + cm(0.6), FILL_TOP - cm(0.9), cm(1.3));
    c.set_fill_color(BLACK);
}

void draw_bank(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
               const std::vector<std::string>& bank) {
    draw_box(c, BANK_X, FILL_TOP - FRAME_H, BANK_W, FRAME_H, 12, ACCENT_BLUE);
    c.set_font(f_bold, 12);
    c.set_fill_color(ACCENT_BLUE);
    c.draw_centred_string(BANK_X + BANK_W / 2, FILL_TOP - cm(0.7), "Банка думи");
    c.set_fill_color(BLACK);

    c.set_font(f_reg, 12);
    std::vector<std::string> bulleted;
    for (const auto& word : bank) {
        bulleted.push_back("• " + word);
    }
    draw_text_list(c, bulleted, BANK_X + cm(0.5), FILL_TOP - cm(1.55), cm(0.62));
}

std::vector<std::string> split_parts(std::string_view sentence) {
    auto parts = split_text(sentence, '|');
    for (auto& part : parts) {
        part = trim_unicode_white_space(part);
    }
    return parts;
}

// The parts mixed for the pupil. A closing mark that stands alone stays last, so the pupil still
// sees where the sentence ends.
std::string shuffled_line(std::string_view sentence, RandomSource& rng) {
    auto parts = split_parts(sentence);
    std::string held_mark;
    if (const auto& last = parts.back(); last == "." || last == "?" || last == "!") {
        held_mark = last;
        parts.pop_back();
    }
    rng.shuffle(parts);
    if (!held_mark.empty()) {
        parts.push_back(held_mark);
    }
    return join_texts(parts, " / ");
}

}  // namespace

void page_fill_text(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                    std::string_view level_label, int pn, int total, const Json& pack) {
    const auto content = open_exercise_page(c, f_reg, f_bold, FILL_PAGE, level_label, pn, total);

    draw_sentences(c, f_reg,
                   content.texts(member_or_null(pack, "sent"), "filltext.sent", "изречение"));
    draw_bank(c, f_reg, f_bold,
              content.texts(member_or_null(pack, "bank"), "filltext.bank", "банка: дума"));

    // Always six lines, whatever the number of sentences.
    const double note_y = FILL_TOP - FRAME_H - cm(0.9);
    draw_note(c, f_reg, note_y, "Препиши отговорите на редовете:");
    draw_lines(c, MARGIN, note_y - cm(0.5), CONTENT_W, ANSWER_LINES);
}

void page_order(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                std::string_view level_label, int pn, int total, const Json& sentences,
                RandomSource& rng) {
    const auto content = open_exercise_page(c, f_reg, f_bold, ORDER_PAGE, level_label, pn, total);

    const auto texts = content.texts(sentences, "order_sentences", "изречение");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double baseline = ORDER_TOP - i * ORDER_PITCH;
        const auto line = shuffled_line(texts[i], rng);
        draw_coloured_text(c, f_bold, 11, HEADING_INK, MARGIN, baseline,
                           std::to_string(i + 1) + ")");
        draw_coloured_text(c, f_reg, 12, TEXT_INK, MARGIN + cm(0.8), baseline, line);
        draw_lines(c, MARGIN, baseline - cm(0.55), CONTENT_W, 1);
    }
}

}  // namespace kvilo
