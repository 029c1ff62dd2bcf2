#pragma once

#include "generator/font_lookup.hpp"
#include "pages/canvas.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/class_set_pdf.hpp"

namespace kvilo {

// Draws the worksheet, or the class set when the options hold one, on `c`, then saves it;
// returns its number of pages and what does not fit. `part_drawn` is called after each part of a
// class set, as draw_class_set says.
BuiltPdf draw_document(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                       const FontSearch& fonts, const PartDrawn& part_drawn = {});

}  // namespace kvilo
