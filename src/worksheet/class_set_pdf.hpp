#pragma once

#include <cstdint>
#include <string_view>

#include "generator/font_lookup.hpp"
#include "pages/canvas.hpp"
#include "pages/text_fit.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

// What drawing a class set made: its number of pages and the places that did not fit.
struct DrawnClassSet {
    int pages = 0;
    FitWarnings warnings;
};

// A class set in one document: every pupil's worksheet in turn (its pages numbered within it,
// without the key), then, when the key is wanted, each variant's key in the same order, each
// followed by that variant's solved pages when they are wanted, so the teacher keeps them apart
// from the stack handed out. Every page carries its variant and pupil in the header band. Each
// pupil's worksheet starts on a new sheet, and, for printing on both sides, the worksheets and
// the keys start on odd pages. Draws every page on `c`, then saves it.
DrawnClassSet draw_class_set(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                             const FontSearch& fonts);

}  // namespace kvilo
