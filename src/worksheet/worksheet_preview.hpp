#pragma once

#include <memory>
#include <stop_token>

#include "generator/font_lookup.hpp"
#include "pages/recorded_canvas.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/class_set_pdf.hpp"

namespace kvilo {

// What the window shows of a worksheet or a class set: its number of pages, and the recorded
// pages of the part that holds the page shown. A worksheet is recorded whole; of a class set, one
// pupil's worksheet or one variant's teacher's pages at a time, the others recorded when they are
// turned to, so that showing a set of sixty takes the memory of one worksheet.
struct WorksheetPreview {
    int pages = 0;
    int first = 0;  // the first recorded page, from 0
    RecordedCanvas recorded;
    // How a class set divides into parts, to record another; null for a single worksheet.
    std::shared_ptr<const ClassSetOutline> outline;

    bool holds(int page) const {
        return page >= first && page < first + static_cast<int>(recorded.pages().size());
    }
};

// The preview of `options` recorded at `page` (from 0; the first page when the document is
// shorter). A class set whose `outline` is known already is not laid out again. Throws what
// generation throws, and GenerationStopped at the end of a page once `stop` is asked.
WorksheetPreview preview_worksheet(const Template& tpl, const WorksheetOptions& options, int page,
                                   const FontSearch& fonts = FontSearch::from_environment(),
                                   std::stop_token stop = {},
                                   std::shared_ptr<const ClassSetOutline> outline = nullptr);

}  // namespace kvilo
