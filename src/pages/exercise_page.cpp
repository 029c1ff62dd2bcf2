/*
 * Opens an exercise page, from its header band to its first task heading, and builds the name its
 * warnings carry. On a solved copy the band and the answer rooms' page name both say "Решение: "
 * before the subtitle, while page_report keeps the plain subtitle on either copy.
 */
#include "pages/exercise_page.hpp"

#include <string>

#include "pages/answer_rooms.hpp"
#include "pages/frame.hpp"

namespace kvilo {

namespace {

std::string page_name(std::string_view subtitle, std::string_view level_label, int pn) {
    return "Стр. " + std::to_string(pn) + " („" + std::string(subtitle) + "“, " +
           std::string(level_label) + ")";
}

}  // namespace

PageContent open_exercise_page(const PageContext& ctx, const ExercisePage& page, const PageAt& at) {
    const auto [f_reg, f_bold] = ctx.fonts;
    if (ctx.answers() != nullptr) {
        const std::string subtitle = "Решение: " + std::string(page.subtitle);
        draw_header(ctx.c, f_reg, f_bold, WORKSHEET_TITLE, subtitle, at.level_label, at.pn,
                    at.total);
        ctx.answers()->page = page_name(subtitle, at.level_label, at.pn);
    } else {
        draw_header(ctx.c, f_reg, f_bold, WORKSHEET_TITLE, page.subtitle, at.level_label, at.pn,
                    at.total);
    }
    // Drawn after the header, so that the page's next text inherits the heading's regular font and
    // dark fill and not the header's footer size and black.
    task_title(ctx.c, f_bold, f_reg, task_number(ctx.classroom(), 0, page.task),
               ctx.heading(page.pool, page.task_text), MARGIN, FIRST_TASK_Y,
               ctx.classroom() != nullptr);
    return PageContent(page.subtitle, at.level_label);
}

FitReport page_report(const PageContext& ctx, const ExercisePage& page, const PageAt& at) {
    return FitReport(page_name(page.subtitle, at.level_label, at.pn), ctx.warnings);
}

}  // namespace kvilo
