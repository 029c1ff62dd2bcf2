#include "worksheet/build_pdf.hpp"

#include "generator/errors.hpp"
#include "pages/document_canvas.hpp"
#include "pages/key_page.hpp"
#include "template/validate.hpp"
#include "worksheet/class_set_pdf.hpp"
#include "worksheet/exercise_pages.hpp"
#include "worksheet/output_file.hpp"

namespace kvilo {

PreparedWorksheet prepare_worksheet(const Template& tpl, std::string_view which_level,
                                    bool include_key, std::int64_t seed, const FontSearch& fonts) {
    if (const auto validation = validate_template(tpl); !validation.ok) {
        throw GenerationError("Невалиден шаблон: " + validation.msg);
    }
    auto [f_reg, f_bold] = register_cyrillic_fonts(fonts);
    RandomSource rng(seed);
    NoRepeatPicker picker;
    WorksheetPlan plan = plan_worksheet(tpl, which_level, picker, rng);
    std::optional<KeyLayout> key;
    if (include_key) {
        key = lay_out_key(f_reg, plan.key_lines);
    }
    const int total_pages = static_cast<int>(plan.pages.size()) + (key ? key->pages : 0);
    return {std::move(f_reg), std::move(f_bold), rng, std::move(plan), std::move(key), total_pages};
}

FitWarnings draw_worksheet(PdfCanvas& c, const Template& tpl, PreparedWorksheet& worksheet,
                           const WorksheetOptions& options) {
    FitWarnings warnings;
    ExercisePages exercises(tpl, worksheet, options.compact, &warnings);
    const int blank = worksheet.key ? pages_to_odd(exercises.count(), options) : 0;
    const int key_pn = exercises.count() + blank + 1;
    worksheet.total_pages = key_pn - 1 + (worksheet.key ? worksheet.key->pages : 0);
    exercises.draw(c, worksheet.total_pages);
    if (blank > 0) {
        c.show_page();
    }
    if (worksheet.key) {
        // The key takes the pages after the exercises; page_key ends all but its last.
        page_key(c, worksheet.f_reg, worksheet.f_bold, key_pn, worksheet.total_pages,
                 *worksheet.key, &warnings);
        c.show_page();
    }
    c.save();
    return warnings;
}

namespace {

RenderedPdf render_worksheet(const Template& tpl, std::string_view which_level, bool include_key,
                             std::int64_t seed, const WorksheetOptions& options,
                             const FontSearch& fonts) {
    PreparedWorksheet worksheet = prepare_worksheet(tpl, which_level, include_key, seed, fonts);
    RenderedPdf pdf;
    DocumentCanvas canvas([&pdf](std::string_view bytes) { pdf.bytes = bytes; });
    pdf.warnings = draw_worksheet(canvas, tpl, worksheet, options);
    pdf.pages = worksheet.total_pages;
    return pdf;
}

}  // namespace

RenderedPdf render_pdf(const Template& tpl, std::string_view which_level, bool include_key,
                       std::int64_t seed, const FontSearch& fonts) {
    return render_worksheet(tpl, which_level, include_key, seed, {}, fonts);
}

BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   std::string_view which_level, bool include_key, std::int64_t seed,
                   const FontSearch& fonts) {
    return build_pdf(out_path, tpl, which_level, include_key, seed, ClassSet{}, {}, fonts);
}

RenderedPdf render_pdf(const Template& tpl, std::string_view which_level, bool include_key,
                       std::int64_t seed, const ClassSet& set, const WorksheetOptions& options,
                       const FontSearch& fonts) {
    if (set.is_single()) {
        return render_worksheet(tpl, which_level, include_key, seed, options, fonts);
    }
    return render_class_set(tpl, which_level, include_key, seed, set, options, fonts);
}

BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   std::string_view which_level, bool include_key, std::int64_t seed,
                   const ClassSet& set, const WorksheetOptions& options, const FontSearch& fonts) {
    RenderedPdf pdf = render_pdf(tpl, which_level, include_key, seed, set, options, fonts);
    write_output_file(out_path, pdf.bytes);
    return {pdf.pages, std::move(pdf.warnings)};
}

}  // namespace kvilo
