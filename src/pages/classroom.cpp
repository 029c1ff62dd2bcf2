/*
 * Lays out what a classroom page adds to a plain one: a name line, wider writing gaps, boxes for
 * missing letters and running task numbers. Where a function takes a Classroom pointer, null means
 * a plain page and the caller's own value comes back unchanged. The task table in tasks_of is also
 * the source of the running numbers: first_task_numbers adds up its list sizes page by page, and
 * task_number offsets from a page's first number. The drawing functions change the canvas's font,
 * colours or line width as they go.
 */
#include "pages/classroom.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "pages/answer_rooms.hpp"
#include "pages/frame.hpp"
#include "pages/task_texts.hpp"
#include "pages/text_fit.hpp"
#include "pdf/font_registry.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr double NAME_SIZE = 11;  // pt
constexpr Color BOX_INK = rgb("#6B7280");
constexpr double BOX_LINE = 1.0;  // pt
constexpr double BOX_BELOW_BASELINE = cm(0.12);
constexpr Color LABEL_INK = rgb("#334155");
// The labels and the length of the line after each; the last line ends at the right margin.
struct NameField {
    std::string_view label;
    double line_w;
};
constexpr NameField NAME_FIELDS[] = {{"Име:", cm(8.2)}, {"Клас:", cm(1.8)}, {"Дата:", 0}};
constexpr double LABEL_TO_LINE = cm(0.15);
constexpr double FIELD_GAP = cm(0.6);
// The baseline of the labels, in the middle of the room the exercise moved down for.
constexpr double NAME_BASELINE = FIRST_TASK_Y - cm(0.15);
constexpr double LINE_DROP = cm(0.1);  // a written name stands on the line, as handwriting does
constexpr double NAME_INDENT = cm(0.1);

// The pupil's name as it fits its line: smaller, never under 8 pt, and past that shortened with
// "…".
void draw_name(PdfCanvas& c, std::string_view f_reg, double x, double room, std::string_view name) {
    // size_to_fit may ask for less than the smallest size; the floor wins, and only then can the
    // name still be too wide and need the loop below.
    const double size = std::max(SMALLEST_TEXT_SIZE, size_to_fit({f_reg, NAME_SIZE}, name, room));
    std::string shown(name);
    // Each round cuts the original name afresh, so the "…" is never doubled, and counts code
    // points, so a Cyrillic letter of two bytes is not split. "Ана Петрова" cut to four code
    // points is "Ана ", trimmed and shown as "Ана…". The loop ends at the latest with "…" alone.
    for (auto kept = code_point_count(name); kept > 0 && text_width(f_reg, size, shown) > room;) {
        shown = std::string(trim_unicode_white_space(first_code_points(name, --kept))) + "…";
    }
    c.set_font(f_reg, size);
    c.set_fill_color(BLACK);
    c.draw_string(x, NAME_BASELINE + LINE_DROP, shown);
    // draw_name_line sets the font once before its loop, so the labels after the name need the
    // full size back.
    c.set_font(f_reg, NAME_SIZE);
}

}  // namespace

double line_gap(const Classroom* classroom, double plain) {
    return classroom != nullptr ? CLASSROOM_LINE_GAP : plain;
}

std::vector<std::string> with_gaps_for_bank(const Classroom* classroom, const TextFont& font,
                                            std::vector<std::string> texts,
                                            std::span<const std::string> bank) {
    if (classroom == nullptr)
        return texts;
    return with_gaps_at_least(font, texts, widest_word(font, bank) + CLASSROOM_GAP_SPARE);
}

void draw_letter_boxes(PdfCanvas& c, const TextFont& font, std::string_view pattern, double x,
                       double baseline) {
    const auto filled = fill_in(font, pattern, LETTER_BOX_STAND_IN);
    for (const auto& [dx, piece] : filled.pieces)
        c.draw_string(x + dx, baseline, piece);
    const double room = width_of(font, LETTER_BOX_STAND_IN);
    c.set_stroke_color(BOX_INK);
    c.set_line_width(BOX_LINE);
    for (const double dx : filled.letters) {
        c.rect(x + dx + (room - CLASSROOM_LETTER_BOX) / 2, baseline - BOX_BELOW_BASELINE,
               CLASSROOM_LETTER_BOX, CLASSROOM_LETTER_BOX, true, false);
    }
}

int task_number(const Classroom* classroom, int index, int own) {
    // With first_task 4, the page's third task (index 2) shows 6.
    return classroom != nullptr ? classroom->first_task + index : own;
}

const std::vector<PageTask>& tasks_of(std::string_view typ) {
    // Built on the first call and never changed after, so the returned references stay valid. Each
    // list must hold one entry per task the page numbers: a missing entry would shift the numbers
    // of all later pages.
    static const std::map<std::string_view, std::vector<PageTask>> table = {
        {"match", {{MATCH_TASK, "match_pool"}}},
        {"num", {{NUMBER_TASK, "number_pairs"}}},
        {"ortho", {{ORTHO_TASK, "ortho_words"}}},
        {"fill", {{FILL_TASK, "filltext"}}},
        {"order", {{ORDER_TASK, "order_sentences"}}},
        {"cross", {{CROSSWORD_TASK, "crossword"}}},
        {"verb_copy", {{COPY_TASK, "verb_copy_text"}, {UNDERLINE_TASK, ""}}},
        {"verb_mix",
         {{CHOOSE_TASK, "verb_choose"},
          {DERIVE_TASK, "verb_derive"},
          {OPPOSITE_TASK, "verb_opp"},
          {CLOZE_TASK, "verb_cloze"}}},
        {"marks", {{MARKS_TASK, "sentence_marks"}}},
        {"syllables", {{SYLLABLES_TASK, "syllables"}}},
        {"capitals", {{CAPITALS_TASK, "capitals"}}},
        {"gender", {{GENDER_TASK, "gender_nouns"}}},
        {"pairs", {{"", "word_pairs"}}},
    };
    // Gives an unknown type something lasting to refer to, since the function returns a reference.
    static const std::vector<PageTask> none;
    const auto found = table.find(typ);
    return found != table.end() ? found->second : none;
}

std::vector<int> first_task_numbers(const WorksheetPlan& plan) {
    std::vector<int> first;
    int next = 1;
    for (const auto& page : plan.pages) {
        first.push_back(next);
        // Pages of types match, verb_mix and num start at 1, 2 and 6, as verb_mix sets four tasks.
        // A page without tasks gets the number the next page also starts with.
        next += static_cast<int>(tasks_of(page.typ).size());
    }
    return first;
}

void draw_name_line(PdfCanvas& c, std::string_view f_reg, std::string_view name) {
    c.set_font(f_reg, NAME_SIZE);
    double x = MARGIN;
    for (const auto& field : NAME_FIELDS) {
        // Set again for each label, because draw_name leaves the fill black.
        c.set_fill_color(LABEL_INK);
        c.draw_string(x, NAME_BASELINE, field.label);
        x += text_width(f_reg, NAME_SIZE, field.label) + LABEL_TO_LINE;
        // A width of 0 in the table means all that is left up to the right margin, so such a field
        // has to come last.
        const double line_w = field.line_w > 0 ? field.line_w : PAGE_W - MARGIN - x;
        // The address tells the first field apart, which works only while the loop goes by
        // reference.
        if (&field == &NAME_FIELDS[0] && !name.empty())
            draw_name(c, f_reg, x + NAME_INDENT, line_w - 2 * NAME_INDENT, name);
        draw_lines(c, x, NAME_BASELINE - LINE_DROP, line_w, 1);
        x += line_w + FIELD_GAP;
    }
    c.set_fill_color(BLACK);
}

}  // namespace kvilo
