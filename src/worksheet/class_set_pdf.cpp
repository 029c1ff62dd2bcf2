#include "worksheet/class_set_pdf.hpp"

#include <string>
#include <vector>

#include "pages/key_page.hpp"
#include "pages/variant_mark.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/exercise_pages.hpp"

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
        variants.back().pupil_name = name_of(v);
    }
    const bool solved = options.include_key && options.solved;
    // Each pupil's pages, so that their solved copies shuffle alike.
    std::vector<ExercisePages> pupils;
    pupils.reserve(count);

    DrawnClassSet drawn;
    const auto to_odd_page = [&] {
        for (int blank = pages_to_odd(drawn.pages, options.duplex); blank > 0; --blank) {
            canvas.show_page();
            ++drawn.pages;
        }
    };
    for (int v = 0; v < count; ++v) {
        to_odd_page();
        PreparedWorksheet& worksheet = variants[v];
        ExercisePages& pupil = pupils.emplace_back(tpl, worksheet, &drawn.warnings);
        pupil.draw(canvas, pupil.count(),
                   [&] { draw_variant_mark(canvas, worksheet.f_bold, v + 1, name_of(v)); });
        drawn.pages += pupil.count();
    }
    if (options.include_key) {
        to_odd_page();
        // The teacher's pages are numbered among themselves; a long key takes further pages of
        // its own.
        std::vector<KeyLayout> keys;
        int key_pages = 0;
        for (int v = 0; v < count; ++v) {
            keys.push_back(lay_out_worksheet_key(tpl, variants[v].f_reg, variants[v].f_bold,
                                                 variants[v].plan, options.classroom));
            key_pages += keys.back().pages;
            if (solved)
                key_pages += pupils[v].count();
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
            pupils[v].draw_solved(canvas, key_pn, key_pages, mark);
            key_pn += pupils[v].count();
        }
        drawn.pages += key_pages;
    }
    canvas.save();
    return drawn;
}

}  // namespace kvilo
