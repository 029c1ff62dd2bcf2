#include "worksheet/exercise_pages.hpp"

#include <utility>

#include "pages/render_page.hpp"
#include "pages/solved_page.hpp"

namespace kvilo {

ExercisePages::ExercisePages(const Template& tpl, PreparedWorksheet& worksheet,
                             FitWarnings* warnings)
    : questions_(tpl.at("questions")), worksheet_(worksheet), warnings_(warnings) {
    if (worksheet.compact) {
        compact_ = lay_out_compact({worksheet.f_reg, worksheet.f_bold}, questions_, worksheet.plan,
                                   worksheet.rng, {worksheet.crossword_numbers}, warnings);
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
        random_before_.push_back(worksheet_.rng);
        render_planned_page(c, fonts, questions_, page, ++pn, total, worksheet_.rng, warnings_,
                            {worksheet_.crossword_numbers});
        if (finish_page) {
            finish_page();
        }
        c.show_page();
    }
}

void ExercisePages::draw_solved(PdfCanvas& c, int first_pn, int total,
                                const std::function<void()>& finish_page) const {
    const Fonts fonts{worksheet_.f_reg, worksheet_.f_bold};
    if (compact_) {
        draw_solved_sheets(c, fonts, questions_, worksheet_.plan, *compact_, first_pn, total,
                           worksheet_.crossword_numbers, warnings_, finish_page);
        return;
    }
    int pn = first_pn;
    for (std::size_t i = 0; i < worksheet_.plan.pages.size(); ++i) {
        render_solved_page(c, fonts, questions_, worksheet_.plan.pages[i], pn++, total,
                           random_before_.at(i), worksheet_.crossword_numbers, warnings_);
        if (finish_page) {
            finish_page();
        }
        c.show_page();
    }
}

void ExercisePages::as_drawn(std::vector<RandomSource> random_before, FitWarnings* warnings) {
    random_before_ = std::move(random_before);
    warnings_ = warnings;
}

int pages_to_odd(int pages_before, bool duplex) {
    return duplex && pages_before % 2 == 1 ? 1 : 0;
}

}  // namespace kvilo
