#include "pages/exercise_page.hpp"

#include <string>

#include "pages/frame.hpp"

namespace kvilo {

PageContent open_exercise_page(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold,
                               const ExercisePage& page, std::string_view level_label, int pn,
                               int total) {
    draw_header(c, f_reg, f_bold, WORKSHEET_TITLE, page.subtitle, level_label, pn, total);
    task_title(c, f_bold, f_reg, page.task, page.task_text, MARGIN, FIRST_TASK_Y);
    return PageContent(page.subtitle, level_label);
}

FitReport page_report(const ExercisePage& page, std::string_view level_label, int pn,
                      FitWarnings* warnings) {
    return FitReport("Стр. " + std::to_string(pn) + " („" + std::string(page.subtitle) + "“, " +
                         std::string(level_label) + ")",
                     warnings);
}

}  // namespace kvilo
