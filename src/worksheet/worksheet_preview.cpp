/*
 * Records the pages to show: a single worksheet whole, or the one part of a class set that holds
 * the wanted page. Drawing goes through a canvas that can stop it, into the preview's own
 * recording.
 */
#include "worksheet/worksheet_preview.hpp"

#include <utility>

#include "pages/stopping_canvas.hpp"
#include "worksheet/draw_document.hpp"

namespace kvilo {

WorksheetPreview preview_worksheet(const Template& tpl, const WorksheetOptions& options, int page,
                                   const FontSearch& fonts, std::stop_token stop,
                                   std::shared_ptr<const ClassSetOutline> outline) {
    WorksheetPreview preview;
    StoppingCanvas canvas(preview.recorded, stop);
    if (options.set.is_single()) {
        preview.pages = draw_document(canvas, tpl, options, fonts).pages;
        return preview;
    }
    if (!outline) {
        outline =
            std::make_shared<const ClassSetOutline>(outline_class_set(tpl, options, fonts, stop));
    }
    const SetPart& part = outline->part_at(page < outline->pages ? page : 0);
    draw_set_part(canvas, tpl, options, fonts, *outline, part);
    preview.pages = outline->pages;
    preview.first = part.first_page;
    // Moved last, since the page count above is still read through this pointer, which is null
    // afterwards.
    preview.outline = std::move(outline);
    return preview;
}

}  // namespace kvilo
