#pragma once

#include <QString>
#include <stdexcept>
#include <stop_token>

#include "generator/font_lookup.hpp"
#include "template/template.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/print_choice.hpp"

class QPrinter;

namespace kvilo {

// The printer refused the pages or failed on the way; the text says so in Bulgarian.
class PrintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A printer set up for worksheets before the print dialog opens: A4 portrait, drawn from the
// paper's corner (the pages keep their own margins), the job named `title`. Pages laid out for
// duplex printing are printed on both sides, turned on the long edge; otherwise the printer's
// own choice stands.
void set_up_printer(QPrinter& printer, const QString& title, bool duplex);

// Draws the worksheet or class set of `options`, `pages` pages, and paints those of `choice` that
// the printer's page range chooses, in order, as vectors at the printer's resolution, one page at a
// time as they are drawn; repeats them for copies the printer cannot make itself. Returns the
// number of pages of one copy. Throws PrintError, what generation throws, and GenerationStopped at
// the end of a page once `stop` is asked. Painting on a printer may run on any thread.
int print_worksheet(const Template& tpl, const WorksheetOptions& options, int pages,
                    PrintChoice choice, QPrinter& printer, std::stop_token stop = {},
                    const FontSearch& fonts = FontSearch::from_environment());

// Where the pages went, as the status line names it: the printer, or the file printed into.
QString print_destination(const QPrinter& printer);

}  // namespace kvilo
