#include "app/generation/worksheet_output.hpp"

#include "worksheet/output_file.hpp"

namespace kvilo {

WorksheetOutput WorksheetOutput::real() {
    return {[](const WorksheetSettings& settings) {
                return record_worksheet(
                    settings.tpl,
                    {settings.which_level, settings.include_key, settings.seed, settings.solved,
                     settings.crossword_numbers, settings.set, settings.compact, settings.duplex,
                     settings.classroom});
            },
            [](const std::filesystem::path& out_path, std::string_view bytes) {
                write_output_file(out_path, bytes);
            }};
}

}  // namespace kvilo
