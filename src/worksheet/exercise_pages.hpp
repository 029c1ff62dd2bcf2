#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "pages/canvas.hpp"
#include "pages/text_fit.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/compact_sheets.hpp"

namespace kvilo {

// The pupil's pages of one prepared worksheet: a page for each exercise, or, compact, sheets
// that hold several.
class ExercisePages {
  public:
    // Compact sheets are laid out here, which makes the exercises' random draws and reports what
    // does not fit to `warnings`; plain pages do both as they are drawn.
    ExercisePages(const Template& tpl, PreparedWorksheet& worksheet, FitWarnings* warnings);

    int count() const;

    // Draws and ends every page, numbered from 1 of `total`; `finish_page` adds what each page
    // carries besides.
    void draw(PdfCanvas& c, int total, const std::function<void()>& finish_page = {});

    // Draws and ends the solved copy of every page, numbered from `first_pn` of `total`: each
    // exercise page once more, or each compact sheet with its exercises in the same places, the
    // answers written in. Answers that do not fit go to the warnings. Only once drawn.
    void draw_solved(PdfCanvas& c, int first_pn, int total,
                     const std::function<void()>& finish_page = {}) const;

    // The random source as each planned page found it, known once the pages are drawn. Kept, it
    // lets the solved copy be drawn from the same worksheet planned again, without its pages.
    const std::vector<RandomSource>& random_before() const { return random_before_; }
    // Takes these pages, not drawn, as drawn already from the same worksheet with `random_before`;
    // the solved copy's answers that do not fit then go to `warnings`.
    void as_drawn(std::vector<RandomSource> random_before, FitWarnings* warnings);

  private:
    // Draws planned page `index` as page `pn` of `total`: on the pupil's first page in the
    // classroom layout under the name line. `render` draws it on the canvas it is given.
    void draw_page(PdfCanvas& c, std::size_t index, const std::function<void(PdfCanvas&)>& render,
                   const std::function<void()>& finish_page) const;

    const Json& questions_;
    PreparedWorksheet& worksheet_;
    FitWarnings* warnings_;
    // How every page is drawn besides its plan.
    PageOptions options_;
    std::optional<CompactWorksheet> compact_;
    // The random source as each planned page found it, so that its solved copy shuffles alike.
    std::vector<RandomSource> random_before_;
};

// How the pupil's pages of a worksheet of `tpl` are drawn besides their plan.
PageOptions pupil_page_options(const Template& tpl, bool crossword_numbers, bool classroom);

// The empty pages that put what follows `pages_before` pages on an odd page when the worksheet
// is printed on both sides: 1 or 0.
int pages_to_odd(int pages_before, bool duplex);

}  // namespace kvilo
