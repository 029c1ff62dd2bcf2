/*
 * Hands the canvas to one of two drawing paths, chosen by whether the option set is single, and
 * returns that path's page count with its warnings moved out, not copied.
 */
#include "worksheet/draw_document.hpp"

#include <utility>

namespace kvilo {

BuiltPdf draw_document(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                       const FontSearch& fonts, const PartDrawn& part_drawn) {
    if (options.set.is_single()) {
        PreparedWorksheet worksheet = prepare_worksheet(tpl, options, fonts);
        FitWarnings warnings = draw_worksheet(c, tpl, worksheet);
        return {worksheet.total_pages, std::move(warnings)};
    }
    DrawnClassSet drawn = draw_class_set(c, tpl, options, fonts, part_drawn);
    return {drawn.pages, std::move(drawn.warnings)};
}

}  // namespace kvilo
