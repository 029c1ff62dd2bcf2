#pragma once

#include <stop_token>
#include <vector>

#include "generator/font_lookup.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/class_set_pdf.hpp"

namespace kvilo {

// What the teacher sends to the printer of a worksheet or a class set.
enum class PrintChoice {
    all,
    pupils,   // the worksheets handed out
    teacher,  // the key and the solved pages
};

// The parts of the document of `options` in order, as a class set divides into them; a single
// worksheet is its pupil's part, the empty page before the key when one is needed, and the key
// with the solved pages. Nothing is drawn. Throws GenerationStopped once `stop` is asked.
std::vector<SetPart> document_parts(const Template& tpl, const WorksheetOptions& options,
                                    const FontSearch& fonts, std::stop_token stop = {});

// The pages, from 0 and in order, that `choice` takes of a document made of `parts`: every page;
// the pupils' worksheets with the empty pages between them, which keep each on a front side when
// printed on both sides; or the teacher's pages.
std::vector<int> pages_of_choice(const std::vector<SetPart>& parts, PrintChoice choice);

}  // namespace kvilo
