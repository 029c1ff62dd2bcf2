/*
 * Draws a worksheet's pupil pages and their solved copies in one of two modes fixed at
 * construction: as compact sheets when `compact_` is filled, else one page per planned exercise.
 * In the plain mode, drawing advances the worksheet's random source and stores a copy before each
 * page; the solved copy starts from these, so draw or as_drawn must come first. Both plain passes
 * go through draw_page, which adds the name line where needed and ends the page.
 */
#include "worksheet/exercise_pages.hpp"

#include <utility>

#include "pages/recorded_canvas.hpp"
#include "pages/render_page.hpp"
#include "pages/solved_page.hpp"

namespace kvilo {

PageOptions pupil_page_options(const Template& tpl, bool crossword_numbers, bool classroom) {
    PageOptions options;
    options.crossword_numbers = crossword_numbers;
    options.headings = headings_of(tpl);
    if (classroom)
        options.classroom = Classroom{};
    return options;
}

// The worksheet is held by reference and the warnings by pointer, so both must outlive this
// object.
ExercisePages::ExercisePages(const Template& tpl, PreparedWorksheet& worksheet,
                             FitWarnings* warnings)
    : questions_(tpl.at("questions")),
      worksheet_(worksheet),
      warnings_(warnings),
      options_(pupil_page_options(tpl, worksheet.crossword_numbers, worksheet.classroom)) {
    if (worksheet.compact) {
        compact_ = lay_out_compact({worksheet.f_reg, worksheet.f_bold}, questions_, worksheet.plan,
                                   worksheet.rng, options_, warnings, worksheet.pupil_name);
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
    const auto& pages = worksheet_.plan.pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Copied before rendering, which advances the source; a later copy would shuffle the
        // solved page differently.
        random_before_.push_back(worksheet_.rng);
        draw_page(
            c, i,
            [&](PdfCanvas& on) {
                render_planned_page({on, fonts, questions_, worksheet_.rng, warnings_,
                                     options_for_page(options_, worksheet_.plan, i)},
                                    pages[i], static_cast<int>(i) + 1, total);
            },
            finish_page);
    }
}

// `render` takes its canvas as an argument so that the first classroom page can be recorded first
// and then replayed under the name line.
void ExercisePages::draw_page(PdfCanvas& c, std::size_t index,
                              const std::function<void(PdfCanvas&)>& render,
                              const std::function<void()>& finish_page) const {
    if (options_.classroom && index == 0) {
        RecordedCanvas own_page;
        render(own_page);
        own_page.show_page();
        draw_below_name_line(c, {worksheet_.f_reg, worksheet_.f_bold}, own_page.pages().front(),
                             worksheet_.plan.pages[index].lvl_label, worksheet_.pupil_name);
    } else {
        render(c);
    }
    // Runs while the page is still open, so its additions land on this page; calling an empty
    // std::function would throw.
    if (finish_page) {
        finish_page();
    }
    c.show_page();
}

void ExercisePages::draw_solved(PdfCanvas& c, int first_pn, int total,
                                const std::function<void()>& finish_page) const {
    const Fonts fonts{worksheet_.f_reg, worksheet_.f_bold};
    if (compact_) {
        draw_solved_sheets(c, fonts, questions_, worksheet_.plan, *compact_, first_pn, total,
                           warnings_, finish_page);
        return;
    }
    for (std::size_t i = 0; i < worksheet_.plan.pages.size(); ++i) {
        draw_page(
            c, i,
            [&](PdfCanvas& on) {
                // A fresh copy leaves the stored source unchanged for another solved pass; at()
                // throws if the page has no stored source.
                RandomSource rng = random_before_.at(i);
                render_solved_page({on, fonts, questions_, rng, warnings_,
                                    options_for_page(options_, worksheet_.plan, i)},
                                   worksheet_.plan.pages[i], first_pn + static_cast<int>(i), total);
            },
            finish_page);
    }
}

// Needs one source per planned page, in plan order, as draw_solved looks them up by index.
void ExercisePages::as_drawn(std::vector<RandomSource> random_before, FitWarnings* warnings) {
    random_before_ = std::move(random_before);
    warnings_ = warnings;
}

// With duplex, 3 pages before give 1 empty page, so the next is page 5; 4 pages give 0, and the
// next is again page 5.
int pages_to_odd(int pages_before, bool duplex) {
    return duplex && pages_before % 2 == 1 ? 1 : 0;
}

}  // namespace kvilo
