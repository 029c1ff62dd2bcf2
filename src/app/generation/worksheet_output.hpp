#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {

// Everything a worksheet is made from: the applied template and the generation settings.
struct WorksheetSettings {
    Json tpl;
    std::string which_level;
    bool include_key = DEFAULT_INCLUDE_KEY;
    std::int64_t seed = DEFAULT_SEED;
    ClassSet set{};
    bool solved = false;
    bool crossword_numbers = false;
    bool compact = false;
    bool duplex = false;
    bool classroom = false;

    friend bool operator==(const WorksheetSettings&, const WorksheetSettings&) = default;
};

// Lays out and draws the worksheet for `settings` onto a recording; throws what generation
// throws.
using RenderWorksheet = std::function<RecordedWorksheet(const WorksheetSettings& settings)>;

// Saves finished PDF bytes as `out_path`; throws OutputPermissionError or GenerationError.
using SavePdf = std::function<void(const std::filesystem::path& out_path, std::string_view bytes)>;

// How the window makes and saves worksheets: the real generation and safe save in the program,
// stand-ins in tests.
struct WorksheetOutput {
    RenderWorksheet render;
    SavePdf save;

    static WorksheetOutput real();
};

}  // namespace kvilo
