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

PageContent open_exercise_page(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                               const ExercisePage& page, std::string_view level_label, int pn,
                               int total, AnswerRooms* answers, const Classroom* classroom) {
    if (answers != nullptr) {
        const std::string subtitle = "Решение: " + std::string(page.subtitle);
        draw_header(c, f_reg, f_bold, WORKSHEET_TITLE, subtitle, level_label, pn, total);
        answers->page = page_name(subtitle, level_label, pn);
    } else {
        draw_header(c, f_reg, f_bold, WORKSHEET_TITLE, page.subtitle, level_label, pn, total);
    }
    task_title(c, f_bold, f_reg, task_number(classroom, 0, page.task), page.task_text, MARGIN,
               FIRST_TASK_Y, classroom != nullptr);
    return PageContent(page.subtitle, level_label);
}

FitReport page_report(const ExercisePage& page, std::string_view level_label, int pn,
                      FitWarnings* warnings) {
    return FitReport(page_name(page.subtitle, level_label, pn), warnings);
}

}  // namespace kvilo
