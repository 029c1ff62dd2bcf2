#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/print_choice.hpp"
#include "worksheet/worksheet_preview.hpp"

class QPrinter;

namespace kvilo {

// Everything a worksheet is made from: the applied template and the generation settings. The
// template is shared, never copied: the generation reads it on threads of its own while the
// editor may apply another in its place. Settings are the same when they share the very template.
struct WorksheetSettings {
    std::shared_ptr<const Json> tpl;
    std::string which_level;
    bool include_key = DEFAULT_INCLUDE_KEY;
    std::int64_t seed = DEFAULT_SEED;
    ClassSet set{};
    bool solved = false;
    bool crossword_numbers = false;
    bool compact = false;
    bool duplex = false;
    bool classroom = false;

    WorksheetOptions options() const {
        return {which_level, include_key, seed, solved, crossword_numbers, set, compact, duplex,
                classroom};
    }

    friend bool operator==(const WorksheetSettings&, const WorksheetSettings&) = default;
};

// Everything the window makes runs on a thread of its own and stops, with GenerationStopped,
// at the end of a page once its stop is asked; each throws what generation throws.

// The preview of `settings` at `page`, as preview_worksheet makes it.
using RenderWorksheet = std::function<WorksheetPreview(
    const WorksheetSettings& settings, int page, std::shared_ptr<const ClassSetOutline> outline,
    std::stop_token stop)>;

// Makes the PDF of `settings` and saves it as `out_path`.
using SavePdf = std::function<BuiltPdf(const std::filesystem::path& out_path,
                                       const WorksheetSettings& settings, std::stop_token stop)>;

// Paints the pages of `settings`, `pages` of them, that the teacher's choice and the printer's
// range choose, on the printer, as print_worksheet does; returns the number of pages of one copy.
using PrintPages = std::function<int(const WorksheetSettings& settings, int pages,
                                     PrintChoice choice, QPrinter& printer, std::stop_token stop)>;

// How the window makes, saves and prints worksheets: the real generation, safe save and printing
// in the program, stand-ins in tests.
struct WorksheetOutput {
    RenderWorksheet render;
    SavePdf save;
    PrintPages print;

    static WorksheetOutput real();
};

}  // namespace kvilo
