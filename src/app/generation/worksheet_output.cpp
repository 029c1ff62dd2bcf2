/*
 * Ties the three operations of the window to the real preview, PDF and printing functions. The
 * callables hold no state; the settings come with each call.
 */
#include "app/generation/worksheet_output.hpp"

#include <utility>

#include "app/generation/print_worksheet.hpp"

namespace kvilo {

WorksheetOutput WorksheetOutput::real() {
    return {
        [](const WorksheetSettings& settings, int page,
           std::shared_ptr<const ClassSetOutline> outline, std::stop_token stop) {
            // `tpl` is dereferenced without a test here and in the two functions below, so the
            // settings must carry a template.
            return preview_worksheet(*settings.tpl, settings.options(), page,
                                     FontSearch::from_environment(), stop, std::move(outline));
        },
        [](const std::filesystem::path& out_path, const WorksheetSettings& settings,
           std::stop_token stop) {
            return build_pdf(out_path, *settings.tpl, settings.options(),
                             FontSearch::from_environment(), stop);
        },
        [](const WorksheetSettings& settings, int pages, PrintChoice choice, QPrinter& printer,
           std::stop_token stop) {
            // The fonts come from the default argument, the same environment search the other two
            // name.
            return print_worksheet(*settings.tpl, settings.options(), pages, choice, printer, stop);
        }};
}

}  // namespace kvilo
