#pragma once

#include <QString>
#include <stdexcept>

#include "pages/recorded_canvas.hpp"

class QPrinter;

namespace kvilo {

// The printer refused the pages or failed on the way; the text says so in Bulgarian.
class PrintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A printer set up for worksheets before the print dialog opens: A4 portrait, drawn from the
// paper's corner (the pages keep their own margins), the job named `title`.
void set_up_printer(QPrinter& printer, const QString& title);

// Paints the recorded pages that the printer's page range chooses, in order, as vectors at the
// printer's resolution; repeats them for copies the printer cannot make itself. Returns the
// number of pages of one copy. Throws PrintError.
int print_worksheet(const RecordedCanvas& drawing, QPrinter& printer);

// Where the pages went, as the status line names it: the printer, or the file printed into.
QString print_destination(const QPrinter& printer);

}  // namespace kvilo
