#include "worksheet/class_set_pdf.hpp"

#include <string>
#include <vector>

#include "pages/key_page.hpp"
#include "pages/render_page.hpp"
#include "pages/variant_mark.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {

DrawnClassSet draw_class_set(PdfCanvas& canvas, const Template& tpl, std::string_view which_level,
                             bool include_key, std::int64_t seed, const ClassSet& set,
                             const FontSearch& fonts) {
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

    DrawnClassSet drawn;
    for (int v = 0; v < count; ++v) {
        PreparedWorksheet& worksheet = variants[v];
        const Fonts page_fonts{worksheet.f_reg, worksheet.f_bold};
        int pn = 0;
        for (const auto& page : worksheet.plan.pages) {
            render_planned_page(canvas, page_fonts, tpl.at("questions"), page, ++pn,
                                worksheet.total_pages, worksheet.rng, &drawn.warnings);
            draw_variant_mark(canvas, worksheet.f_bold, v + 1, name_of(v));
            canvas.show_page();
        }
        drawn.pages += worksheet.total_pages;
    }
    if (include_key) {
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
                     &drawn.warnings,
                     [&] { draw_variant_mark(canvas, worksheet.f_bold, v + 1, name_of(v)); });
            canvas.show_page();
            key_pn += keys[v].pages;
        }
        drawn.pages += key_pages;
    }
    canvas.save();
    return drawn;
}

}  // namespace kvilo
