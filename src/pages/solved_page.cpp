#include "pages/solved_page.hpp"

#include "pages/frame.hpp"

namespace kvilo {

namespace {

constexpr double LINK_WIDTH = 1.2;  // pt
constexpr double NOTE_SIZE = 9;     // pt

}  // namespace

void draw_answers(PdfCanvas& c, std::string_view f_reg, const AnswerRooms& rooms,
                  FitWarnings* warnings) {
    const FitReport report(rooms.page, warnings);
    c.set_fill_color(ANSWER_INK);
    for (const auto& answer : rooms.texts) {
        // An answer wider than its room is set smaller, but never under 10 pt: one too long even
        // then is written at 10 pt all the same, and named.
        double size = size_to_fit(answer.font, answer.text, answer.width);
        if (size < SMALLEST_ANSWER_SIZE) {
            report.did_not_fit(quoted_in_warning(answer.text) + " не се побира на мястото си");
            size = SMALLEST_ANSWER_SIZE;
        }
        c.set_font(answer.font.name, size);
        if (answer.anchor == Anchor::centre)
            c.draw_centred_string(answer.x, answer.y, answer.text);
        else
            c.draw_string(answer.x, answer.y, answer.text);
    }
    c.set_stroke_color(ANSWER_INK);
    c.set_line_width(LINK_WIDTH);
    for (const auto& link : rooms.links) {
        for (std::size_t i = 1; i < link.points.size(); ++i) {
            c.line(link.points[i - 1].x, link.points[i - 1].y, link.points[i].x, link.points[i].y);
        }
    }
    if (rooms.none_in_template) {
        // Right of the first task heading, where no page draws anything.
        c.set_font(f_reg, NOTE_SIZE);
        c.draw_right_string(PAGE_W - MARGIN, FIRST_TASK_Y, NO_ANSWERS_NOTE);
    }
    for (const auto& answer : rooms.without_room) {
        report.did_not_fit(quoted_in_warning(answer) + " няма празно място на страницата");
    }
    c.set_fill_color(BLACK);
    c.set_stroke_color(BLACK);
}

void render_solved_page(const PageContext& ctx, const PlannedPage& page, int pn, int total) {
    AnswerRooms rooms;
    PageContext solved = ctx;
    solved.options.answers = &rooms;
    solved.warnings = nullptr;
    render_planned_page(solved, page, pn, total);
    draw_answers(ctx.c, ctx.fonts.reg, rooms, ctx.warnings);
}

}  // namespace kvilo
