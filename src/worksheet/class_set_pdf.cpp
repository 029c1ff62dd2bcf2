#include "worksheet/class_set_pdf.hpp"

#include <string>
#include <vector>

#include "pages/document_canvas.hpp"
#include "pages/key_page.hpp"
#include "pages/variant_mark.hpp"
#include "worksheet/exercise_pages.hpp"

namespace kvilo {

RenderedPdf render_class_set(const Template& tpl, std::string_view which_level, bool include_key,
                             std::int64_t seed, const ClassSet& set,
                             const WorksheetOptions& options, const FontSearch& fonts) {
    check_class_set(set, seed);
    const int count = set.size();
    const auto name_of = [&set](int v) {
        return set.names.empty() ? std::string_view() : std::string_view(set.names[v]);
    };
    // Every variant is planned before anything is drawn, so a variant that cannot be made stops
    // the set before any work is lost on drawing.
    std::vector<PreparedWorksheet> variants;
    variants.reserve(count);
    for (int v = 0; v < count; ++v) {
        variants.push_back(prepare_worksheet(tpl, which_level, false, seed + v, fonts));
    }

    RenderedPdf pdf;
    DocumentCanvas canvas([&pdf](std::string_view bytes) { pdf.bytes = bytes; });
    const auto to_odd_page = [&] {
        for (int blank = pages_to_odd(pdf.pages, options); blank > 0; --blank) {
            canvas.show_page();
            ++pdf.pages;
        }
    };
    for (int v = 0; v < count; ++v) {
        to_odd_page();
        PreparedWorksheet& worksheet = variants[v];
        ExercisePages pupil(tpl, worksheet, options.compact, &pdf.warnings);
        pupil.draw(canvas, pupil.count(),
                   [&] { draw_variant_mark(canvas, worksheet.f_bold, v + 1, name_of(v)); });
        pdf.pages += pupil.count();
    }
    if (include_key) {
        to_odd_page();
        // The keys are numbered among themselves; a long key takes further pages of its own.
        std::vector<KeyLayout> keys;
        int key_pages = 0;
        for (const auto& worksheet : variants) {
            keys.push_back(lay_out_key(worksheet.f_reg, worksheet.plan.key_lines));
            key_pages += keys.back().pages;
        }
        int key_pn = 1;
        for (int v = 0; v < count; ++v) {
            const PreparedWorksheet& worksheet = variants[v];
            page_key(canvas, worksheet.f_reg, worksheet.f_bold, key_pn, key_pages, keys[v],
                     &pdf.warnings,
                     [&] { draw_variant_mark(canvas, worksheet.f_bold, v + 1, name_of(v)); });
            canvas.show_page();
            key_pn += keys[v].pages;
        }
        pdf.pages += key_pages;
    }
    canvas.save();
    return pdf;
}

}  // namespace kvilo
