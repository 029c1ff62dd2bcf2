#include "worksheet/class_set_pdf.hpp"

#include <string>
#include <vector>

#include "pages/key_page.hpp"
#include "pages/render_page.hpp"
#include "pages/solved_page.hpp"
#include "pages/variant_mark.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {

DrawnClassSet draw_class_set(PdfCanvas& canvas, const Template& tpl,
                             const WorksheetOptions& options, const FontSearch& fonts) {
    const ClassSet& set = options.set;
    const std::int64_t seed = options.seed;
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
        WorksheetOptions pupil = options;
        pupil.include_key = false;
        pupil.seed = seed + v;
        variants.push_back(prepare_worksheet(tpl, pupil, fonts));
    }
    const bool solved = options.include_key && options.solved;
    // The random source as each pupil's page found it, so that its solved copy shuffles alike.
    std::vector<std::vector<RandomSource>> before_page(count);

    DrawnClassSet drawn;
    for (int v = 0; v < count; ++v) {
        PreparedWorksheet& worksheet = variants[v];
        const Fonts page_fonts{worksheet.f_reg, worksheet.f_bold};
        int pn = 0;
        for (const auto& page : worksheet.plan.pages) {
            before_page[v].push_back(worksheet.rng);
            render_planned_page(canvas, page_fonts, tpl.at("questions"), page, ++pn,
                                worksheet.total_pages, worksheet.rng, &drawn.warnings,
                                {options.crossword_numbers});
            draw_variant_mark(canvas, worksheet.f_bold, v + 1, name_of(v));
            canvas.show_page();
        }
        drawn.pages += worksheet.total_pages;
    }
    if (options.include_key) {
        // The teacher's pages are numbered among themselves; a long key takes further pages of
        // its own.
        std::vector<KeyLayout> keys;
        int key_pages = 0;
        for (const auto& worksheet : variants) {
            keys.push_back(lay_out_key(worksheet.f_reg, worksheet.plan.key_lines));
            key_pages += keys.back().pages;
            if (solved)
                key_pages += static_cast<int>(worksheet.plan.pages.size());
        }
        int key_pn = 1;
        for (int v = 0; v < count; ++v) {
            const PreparedWorksheet& worksheet = variants[v];
            const auto mark = [&] {
                draw_variant_mark(canvas, worksheet.f_bold, v + 1, name_of(v));
            };
            page_key(canvas, worksheet.f_reg, worksheet.f_bold, key_pn, key_pages, keys[v],
                     &drawn.warnings, mark);
            canvas.show_page();
            key_pn += keys[v].pages;
            if (!solved)
                continue;
            const Fonts page_fonts{worksheet.f_reg, worksheet.f_bold};
            for (std::size_t i = 0; i < worksheet.plan.pages.size(); ++i) {
                render_solved_page(canvas, page_fonts, tpl.at("questions"), worksheet.plan.pages[i],
                                   key_pn++, key_pages, before_page[v][i],
                                   options.crossword_numbers, &drawn.warnings);
                mark();
                canvas.show_page();
            }
        }
        drawn.pages += key_pages;
    }
    canvas.save();
    return drawn;
}

}  // namespace kvilo
