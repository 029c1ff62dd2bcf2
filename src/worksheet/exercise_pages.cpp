#include "worksheet/exercise_pages.hpp"

#include "pages/render_page.hpp"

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

const RandomSource& ExercisePages::random_before(std::size_t i) const {
    return compact_ ? compact_->random_before.at(i) : random_before_.at(i);
}

int pages_to_odd(int pages_before, bool duplex) {
    return duplex && pages_before % 2 == 1 ? 1 : 0;
}

}  // namespace kvilo
