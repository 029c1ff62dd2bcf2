/*
 * Turns a template and the chosen options into a recording of drawing calls, PDF bytes in memory
 * or a saved file. prepare_worksheet settles all that must be known before drawing, and
 * draw_worksheet puts the exercises, the key and the solved pages on a canvas in that order.
 * Recording and PDF writing both go through draw_document; render_pdf and build_pdf share
 * write_pdf and differ in the sink they give it. The overloads with separate arguments pack them
 * into WorksheetOptions and forward.
 */
#include "worksheet/build_pdf.hpp"

#include <optional>

#include "generator/errors.hpp"
#include "pages/document_canvas.hpp"
#include "pages/key_page.hpp"
#include "pages/stopping_canvas.hpp"
#include "template/validate.hpp"
#include "worksheet/class_set_pdf.hpp"
#include "worksheet/draw_document.hpp"
#include "worksheet/exercise_pages.hpp"
#include "worksheet/output_file.hpp"

namespace kvilo {

KeyLayout lay_out_worksheet_key(const Template& tpl, std::string_view f_reg,
                                std::string_view f_bold, const WorksheetPlan& plan,
                                bool classroom) {
    // The classroom key needs the questions and headings as well as the plan, and both fonts; the
    // plain key is made from the plan's ready lines in the regular font alone.
    if (classroom)
        return lay_out_key(f_reg, f_bold, key_by_task(plan, tpl.at("questions"), headings_of(tpl)));
    return lay_out_key(f_reg, plan.key_lines);
}

PreparedWorksheet prepare_worksheet(const Template& tpl, const WorksheetOptions& options,
                                    const FontSearch& fonts) {
    // Comes first so that a broken template ends in a readable message before fonts are registered
    // or members are read with at().
    if (const auto validation = validate_template(tpl); !validation.ok) {
        throw GenerationError("Невалиден шаблон: " + validation.msg);
    }
    auto [f_reg, f_bold] = register_cyrillic_fonts(fonts);
    RandomSource rng(options.seed);
    NoRepeatPicker picker;
    // The classroom layout numbers the crossword's clues in its grid.
    const bool crossword_numbers = options.crossword_numbers || options.classroom;
    WorksheetPlan plan = plan_worksheet(tpl, options.which_level, picker, rng, crossword_numbers);
    if (options.classroom)
        shuffle_banks(plan, rng);
    // The tasks are numbered in the order they stand on the paper, and so is the key.
    if (options.classroom && options.compact)
        reorder_pages(plan, paper_order({f_reg, f_bold}, tpl.at("questions"), plan, rng,
                                        pupil_page_options(tpl, crossword_numbers, true)));
    // Has to follow the shuffle and the reordering, because the key is made from the plan that
    // they change.
    std::optional<KeyLayout> key;
    if (options.include_key) {
        key = lay_out_worksheet_key(tpl, f_reg, f_bold, plan, options.classroom);
    }
    const bool solved = options.solved && options.include_key;
    const int exercise_pages = static_cast<int>(plan.pages.size());
    // Six planned pages with a key of two and solved copies give 6 + 2 + 6 = 14.
    const int total_pages = exercise_pages + (key ? key->pages : 0) + (solved ? exercise_pages : 0);
    // Filled by position, so the values must keep the order of PreparedWorksheet's members. Five
    // of them in a row are bools, and the compiler would accept two that were swapped. The last
    // one leaves the pupil's name empty.
    return {std::move(f_reg), std::move(f_bold), rng,
            std::move(plan),  std::move(key),    total_pages,
            solved,           crossword_numbers, options.compact,
            options.duplex,   options.classroom, {}};
}

PreparedWorksheet prepare_worksheet(const Template& tpl, std::string_view which_level,
                                    bool include_key, std::int64_t seed, const FontSearch& fonts) {
    // Sets the first three options and leaves the others at their defaults.
    return prepare_worksheet(tpl, {std::string(which_level), include_key, seed}, fonts);
}

// Page numbers run on through all parts. Say there are 5 exercise pages, one blank page for
// duplex, a key of 2 and solved copies: pn starts at 6, the key begins on page 7, the solved pages
// on 9, and the total is 5 + 1 + 2 + 5 = 13.
FitWarnings draw_worksheet(PdfCanvas& c, const Template& tpl, PreparedWorksheet& worksheet) {
    const Fonts fonts{worksheet.f_reg, worksheet.f_bold};
    FitWarnings warnings;
    // Keeps company with `warnings` through a pointer, so the list is declared before it and
    // outlives it.
    ExercisePages exercises(tpl, worksheet, &warnings);
    // Without a key there is nothing to move to an odd page, so no blank is added.
    const int blank = worksheet.key ? pages_to_odd(exercises.count(), worksheet.duplex) : 0;
    int pn = exercises.count() + blank;
    const int solved_pages = worksheet.solved ? exercises.count() : 0;
    // Settled before the first page is drawn, since each drawing call below is given the total. It
    // replaces the count from prepare_worksheet, which took one page for each planned page.
    worksheet.total_pages = pn + (worksheet.key ? worksheet.key->pages : 0) + solved_pages;
    exercises.draw(c, worksheet.total_pages);
    if (blank > 0) {
        c.show_page();
    }
    if (worksheet.key) {
        // The key takes the pages after the exercises; page_key ends all but its last.
        page_key(c, fonts.reg, fonts.bold, pn + 1, worksheet.total_pages, *worksheet.key,
                 &warnings);
        c.show_page();
        pn += worksheet.key->pages;
    }
    if (worksheet.solved) {
        exercises.draw_solved(c, pn + 1, worksheet.total_pages);
    }
    c.save();
    return warnings;
}

// Characters that the fonts lack are not looked for here; pdf_of adds them when it replays the
// drawing.
RecordedWorksheet record_worksheet(const Template& tpl, const WorksheetOptions& options,
                                   const FontSearch& fonts) {
    RecordedWorksheet recorded;
    BuiltPdf drawn = draw_document(recorded.drawing, tpl, options, fonts);
    recorded.pages = drawn.pages;
    recorded.warnings = std::move(drawn.warnings);
    return recorded;
}

RecordedWorksheet record_worksheet(const Template& tpl, std::string_view which_level,
                                   bool include_key, std::int64_t seed, const ClassSet& set,
                                   const FontSearch& fonts) {
    // The two false values are solved and crossword_numbers, which stand before the set in
    // WorksheetOptions and cannot be skipped in a list filled by position.
    return record_worksheet(tpl, {std::string(which_level), include_key, seed, false, false, set},
                            fonts);
}

// Leaves the recording as it was, copying its warnings, so the same worksheet can be turned into a
// PDF again.
RenderedPdf pdf_of(const RecordedWorksheet& worksheet) {
    RenderedPdf pdf;
    DocumentCanvas canvas([&pdf](std::string_view piece) { pdf.bytes += piece; });
    replay(worksheet.drawing, canvas);
    pdf.pages = worksheet.pages;
    pdf.warnings = worksheet.warnings;
    // Must come after the replay, which brings the characters to the canvas, and after the
    // assignment above, which would overwrite the lines added here.
    canvas.report_missing_characters(pdf.warnings);
    return pdf;
}

BuiltPdf write_pdf(const pdf::Sink& sink, const Template& tpl, const WorksheetOptions& options,
                   const FontSearch& fonts, std::stop_token stop) {
    DocumentCanvas document(sink);
    // Drawing goes through this canvas to the document, while the reports on characters are asked
    // of the document itself.
    StoppingCanvas canvas(document, stop);
    // Each pupil's and each key's pages are named by themselves, as their footers number them.
    BuiltPdf built = draw_document(
        canvas, tpl, options, fonts, [&document](const SetPart& part, FitWarnings& warnings) {
            document.report_missing_characters(warnings, part.first_page + 1, part.first_number);
        });
    // In a class set the callback reports part by part; a single worksheet is asked once, for the
    // document as a whole.
    if (options.set.is_single()) {
        document.report_missing_characters(built.warnings);
    }
    return built;
}

RenderedPdf render_pdf(const Template& tpl, const WorksheetOptions& options,
                       const FontSearch& fonts) {
    RenderedPdf pdf;
    // No stop token is passed, so a caller cannot break off a rendering in memory.
    BuiltPdf built =
        write_pdf([&pdf](std::string_view piece) { pdf.bytes += piece; }, tpl, options, fonts);
    pdf.pages = built.pages;
    pdf.warnings = std::move(built.warnings);
    return pdf;
}

BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   const WorksheetOptions& options, const FontSearch& fonts, std::stop_token stop) {
    // The file is opened only when the document is finished and its first piece comes: a
    // generation that fails before leaves no trace in the folder.
    std::optional<OutputFile> out;
    BuiltPdf built = write_pdf(
        [&](std::string_view piece) {
            // True only for the first piece; the later ones go on into the same file.
            if (!out) {
                out.emplace(out_path);
            }
            out->write(piece);
        },
        tpl, options, fonts, stop);
    // Reached only when write_pdf returns. If it throws, a stop included, the output is never
    // committed.
    out->commit();
    return built;
}

RenderedPdf render_pdf(const Template& tpl, std::string_view which_level, bool include_key,
                       std::int64_t seed, const FontSearch& fonts) {
    return render_pdf(tpl, {std::string(which_level), include_key, seed}, fonts);
}

BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   std::string_view which_level, bool include_key, std::int64_t seed,
                   const FontSearch& fonts) {
    // Passes a default class set to the overload below, which packs the options, so this call
    // arrives in two steps.
    return build_pdf(out_path, tpl, which_level, include_key, seed, ClassSet{}, fonts);
}

RenderedPdf render_pdf(const Template& tpl, std::string_view which_level, bool include_key,
                       std::int64_t seed, const ClassSet& set, const FontSearch& fonts) {
    return render_pdf(tpl, {std::string(which_level), include_key, seed, false, false, set}, fonts);
}

BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   std::string_view which_level, bool include_key, std::int64_t seed,
                   const ClassSet& set, const FontSearch& fonts) {
    // As in record_worksheet, the false values fill the places of solved and crossword_numbers;
    // compact, duplex and classroom stay off.
    return build_pdf(out_path, tpl,
                     {std::string(which_level), include_key, seed, false, false, set}, fonts);
}

}  // namespace kvilo
