#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "generator/font_lookup.hpp"
#include "generator/plan.hpp"
#include "generator/random_source.hpp"
#include "pages/canvas.hpp"
#include "pages/key_page.hpp"
#include "pages/recorded_canvas.hpp"
#include "pages/text_fit.hpp"
#include "pdf/object_writer.hpp"
#include "template/template.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

inline constexpr std::string_view DEFAULT_LEVEL = "both";
inline constexpr bool DEFAULT_INCLUDE_KEY = true;
inline constexpr std::int64_t DEFAULT_SEED = 42;

// What the teacher chooses for a generation.
struct WorksheetOptions {
    std::string which_level{DEFAULT_LEVEL};
    bool include_key = DEFAULT_INCLUDE_KEY;
    std::int64_t seed = DEFAULT_SEED;
    // After the key, every exercise page once more with its answers written in. Only with the
    // key: without it there are none.
    bool solved = false;
    // Each listed clue's number in the first cell of its word; its direction and letter count in
    // the clue list.
    bool crossword_numbers = false;
    ClassSet set{};
    // "Пести хартия": the exercises of a level follow one another down the sheet while they fit.
    bool compact = false;
    // "За двустранен печат": every pupil's worksheet and the key start on an odd page, so that
    // no sheet printed on both sides holds two of them.
    bool duplex = false;
    // "За класната стая": room to write, each task numbered once through the worksheet, a name
    // line, shuffled word banks, the key by task and the numbered crossword.
    bool classroom = false;

    friend bool operator==(const WorksheetOptions&, const WorksheetOptions&) = default;
};

// Everything a generation decides before it draws: the fonts, the plan, the random source
// in the state the drawing continues from, and the key's pages when the key is wanted.
struct PreparedWorksheet {
    std::string f_reg;
    std::string f_bold;
    RandomSource rng;
    WorksheetPlan plan;
    std::optional<KeyLayout> key;
    // One page a planned page, the key's and the solved copies'; drawing settles the count when
    // the sheets are compact or the key moves to an odd page.
    int total_pages;
    bool solved = false;
    bool crossword_numbers = false;
    bool compact = false;
    bool duplex = false;
    bool classroom = false;
    // Written on the name line of the classroom layout.
    std::string pupil_name;
};

// The key of a planned worksheet laid out on its pages: its lines, or in the classroom layout by
// task.
KeyLayout lay_out_worksheet_key(const Template& tpl, std::string_view f_reg,
                                std::string_view f_bold, const WorksheetPlan& plan, bool classroom);

// Validates the template, registers the fonts, seeds the random source and plans the levels.
PreparedWorksheet prepare_worksheet(const Template& tpl, const WorksheetOptions& options,
                                    const FontSearch& fonts);
PreparedWorksheet prepare_worksheet(const Template& tpl, std::string_view which_level,
                                    bool include_key, std::int64_t seed, const FontSearch& fonts);

// Draws every planned page, then the answer key and the solved pages, when prepared; then saves
// the canvas and sets the worksheet's total_pages to the pages drawn. Returns the places whose
// texts do not fit even at 8 pt, one line each, in page order.
FitWarnings draw_worksheet(PdfCanvas& c, const Template& tpl, PreparedWorksheet& worksheet);

// A finished worksheet document, as saving would write it.
struct RenderedPdf {
    std::string bytes;
    int pages = 0;
    // Where a text does not fit its room even at 8 pt and runs over what is next to it:
    // "Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): изреченията не се побират в
    // рамката". Empty when every text fits.
    FitWarnings warnings;
};

// A worksheet laid out and drawn once, kept as its drawing calls: the window paints its pages
// from them, and its PDF is made from them, so what is shown and printed is what is saved.
struct RecordedWorksheet {
    RecordedCanvas drawing;
    int pages = 0;
    FitWarnings warnings;
};

// Lays out and draws the worksheet, or the class set when the options hold one, onto a
// recording; nothing is written.
RecordedWorksheet record_worksheet(const Template& tpl, const WorksheetOptions& options,
                                   const FontSearch& fonts = FontSearch::from_environment());
RecordedWorksheet record_worksheet(const Template& tpl, std::string_view which_level,
                                   bool include_key, std::int64_t seed, const ClassSet& set = {},
                                   const FontSearch& fonts = FontSearch::from_environment());

// The PDF of a recorded worksheet, its warnings joined by the characters the fonts lack.
RenderedPdf pdf_of(const RecordedWorksheet& worksheet);

// What a saved worksheet holds: its number of pages and the places that did not fit.
struct BuiltPdf {
    int pages = 0;
    FitWarnings warnings;
};

// Makes the worksheet PDF, a class set when the options hold one, and hands it to `sink` piece by
// piece: a class set is drawn one pupil at a time, and its pages wait for the file in a scratch
// file past the first megabyte (PageStore), so its memory does not grow with the class. Throws
// GenerationStopped at the end of a page once `stop` is asked.
BuiltPdf write_pdf(const pdf::Sink& sink, const Template& tpl, const WorksheetOptions& options,
                   const FontSearch& fonts = FontSearch::from_environment(),
                   std::stop_token stop = {});

// Makes the worksheet PDF in memory; nothing is written anywhere.
RenderedPdf render_pdf(const Template& tpl, const WorksheetOptions& options,
                       const FontSearch& fonts = FontSearch::from_environment());

// Writes it to `out_path` through the safe save (OutputFile): the file is made only once the
// document is finished, and a failure, or a stop, leaves an existing file as it was.
BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   const WorksheetOptions& options,
                   const FontSearch& fonts = FontSearch::from_environment(),
                   std::stop_token stop = {});

// Makes the worksheet PDF in memory; nothing is written anywhere.
RenderedPdf render_pdf(const Template& tpl, std::string_view which_level = DEFAULT_LEVEL,
                       bool include_key = DEFAULT_INCLUDE_KEY, std::int64_t seed = DEFAULT_SEED,
                       const FontSearch& fonts = FontSearch::from_environment());

// Writes the worksheet PDF to `out_path`. Nothing reaches `out_path` until the whole document is
// made, and a failure leaves an existing file as it was.
BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   std::string_view which_level = DEFAULT_LEVEL,
                   bool include_key = DEFAULT_INCLUDE_KEY, std::int64_t seed = DEFAULT_SEED,
                   const FontSearch& fonts = FontSearch::from_environment());

// The same for a class set: the plain worksheet when the set is a single variant without a name.
RenderedPdf render_pdf(const Template& tpl, std::string_view which_level, bool include_key,
                       std::int64_t seed, const ClassSet& set,
                       const FontSearch& fonts = FontSearch::from_environment());
BuiltPdf build_pdf(const std::filesystem::path& out_path, const Template& tpl,
                   std::string_view which_level, bool include_key, std::int64_t seed,
                   const ClassSet& set, const FontSearch& fonts = FontSearch::from_environment());

}  // namespace kvilo
