#pragma once

#include <cstdint>
#include <string_view>

#include "generator/font_lookup.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

// A class set in one document: every pupil's worksheet in turn (its pages numbered within it,
// without the key), then, when the key is wanted, each variant's key in the same order, so the
// teacher keeps the keys apart from the stack handed out. Every page carries its variant and
// pupil in the header band. Each pupil's worksheet starts on a new sheet, and, for printing on
// both sides, the worksheets and the keys start on odd pages. Fonts are embedded once for the
// whole set.
RenderedPdf render_class_set(const Template& tpl, std::string_view which_level, bool include_key,
                             std::int64_t seed, const ClassSet& set,
                             const WorksheetOptions& options, const FontSearch& fonts);

}  // namespace kvilo
