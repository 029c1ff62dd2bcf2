#include "worksheet/exercise_pages.hpp"

#include "pages/render_page.hpp"

namespace kvilo {

ExercisePages::ExercisePages(const Template& tpl, PreparedWorksheet& worksheet, bool compact,
                             FitWarnings* warnings)
    : questions_(tpl.at("questions")), worksheet_(worksheet), warnings_(warnings) {
    if (compact) {
        compact_ = lay_out_compact({worksheet.f_reg, worksheet.f_bold}, questions_, worksheet.plan,
                                   worksheet.rng, warnings);
    }
}

int ExercisePages::count() const {
    return static_cast<int>(compact_ ? compact_->sheets.size() : worksheet_.plan.pages.size());
}

void ExercisePages::draw(PdfCanvas& c, int total, const std::function<void()>& finish_page) {
    const Fonts fonts{worksheet_.f_reg, worksheet_.f_bold};
    if (compact_) {
        draw_compact_sheets(c, fonts, *compact_, 1, total, finish_page);
        return;
    }
    int pn = 0;
    for (const auto& page : worksheet_.plan.pages) {
        render_planned_page(c, fonts, questions_, page, ++pn, total, worksheet_.rng, warnings_);
        if (finish_page) {
            finish_page();
        }
        c.show_page();
    }
}

int pages_to_odd(int pages_before, const WorksheetOptions& options) {
    return options.duplex && pages_before % 2 == 1 ? 1 : 0;
}

}  // namespace kvilo
