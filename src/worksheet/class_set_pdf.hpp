#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

#include "generator/font_lookup.hpp"
#include "pages/canvas.hpp"
#include "pages/text_fit.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

// A class set in one document: every pupil's worksheet in turn (its pages numbered within it,
// without the key), then, when the key is wanted, each variant's key in the same order, each
// followed by that variant's solved pages when they are wanted, so the teacher keeps them apart
// from the stack handed out. Every page carries its variant and pupil in the header band. Each
// pupil's worksheet starts on a new sheet, and, for printing on both sides, the worksheets and
// the keys start on odd pages.
//
// The document is made part by part, one variant at a time, and nothing of a part is kept once it
// is drawn: a set of sixty takes the memory of one worksheet.

// One part of a class set: a pupil's worksheet, a variant's key with its solved pages (the
// teacher's), or the empty page that puts what follows on an odd page.
struct SetPart {
    enum class Kind { pupil, teacher, blank };
    Kind kind = Kind::pupil;
    int variant = 0;     // from 0
    int first_page = 0;  // in the document, from 0
    int pages = 1;
    int first_number = 1;  // as its first page's footer numbers it

    friend bool operator==(const SetPart&, const SetPart&) = default;
};

// The parts of a class set in document order.
struct ClassSetOutline {
    std::vector<SetPart> parts;
    int pages = 0;
    // The teacher's pages, numbered among themselves.
    int teacher_pages = 0;

    // The part that holds `page` (from 0); the last one past the end.
    const SetPart& part_at(int page) const;
};

// Lays out the class set far enough to know its parts: every variant planned, its key laid out,
// and, for compact sheets, its exercises placed. Nothing is drawn. Throws GenerationStopped once
// `stop` is asked.
ClassSetOutline outline_class_set(const Template& tpl, const WorksheetOptions& options,
                                  const FontSearch& fonts, std::stop_token stop = {});

// Draws one part of the outlined set on `c`, ending its pages; what does not fit goes to
// `warnings`, named as the part's own pages are.
void draw_set_part(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                   const FontSearch& fonts, const ClassSetOutline& outline, const SetPart& part,
                   FitWarnings* warnings = nullptr);

// What drawing a class set made: its number of pages and the places that did not fit, each
// naming its pupil ("Вариант 3 — Иван Петров: Стр. 4 …") or, when it holds for several, said
// once with their number ("… (в 60 варианта)").
struct DrawnClassSet {
    int pages = 0;
    FitWarnings warnings;
};

// Called after each part but the empty pages with what the part reported: the PDF adds there the
// characters its fonts lack on the part's pages.
using PartDrawn = std::function<void(const SetPart& part, FitWarnings& warnings)>;

// Draws the whole set on `c`, part by part, then saves it.
DrawnClassSet draw_class_set(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                             const FontSearch& fonts, const PartDrawn& part_drawn = {});

}  // namespace kvilo
