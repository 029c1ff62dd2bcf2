/*
 * Prints a worksheet by drawing the whole document and painting only the chosen pages.
 * draw_document() draws on a canvas that can be stopped, wrapped around one that records; each
 * finished page is handed to a callback, which replays it on the printer if it was chosen. The
 * choice is settled before the painter begins, so a choice without pages throws before a print job
 * is started.
 */
#include "app/generation/print_worksheet.hpp"

#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <vector>

#include "app/generation/painter_canvas.hpp"
#include "pages/recorded_canvas.hpp"
#include "pages/stopping_canvas.hpp"
#include "worksheet/draw_document.hpp"

namespace kvilo {

namespace {

constexpr double POINTS_PER_INCH = 72.0;

constexpr const char* REFUSED_TEXT = "Принтерът не прие листовете.";
constexpr const char* FAILED_TEXT = "Печатът не завърши.";
constexpr const char* NO_KEY_TEXT =
    "В листовете няма ключ и решения: отметни „Включи ключ (за учителя)“ и печатай отново.";

// The pages to print, counted from 0: those of the teacher's choice, all of them or those of
// the chosen range. The range counts the pages of the whole document, as the preview does.
std::vector<int> chosen_pages(const Template& tpl, const WorksheetOptions& options,
                              PrintChoice choice, const QPrinter& printer, int page_count,
                              std::stop_token stop, const FontSearch& fonts) {
    std::vector<int> pages;
    if (choice == PrintChoice::all) {
        for (int page = 0; page < page_count; ++page) {
            pages.push_back(page);
        }
    } else {
        pages = pages_of_choice(document_parts(tpl, options, fonts, stop), choice);
        // Checked before the range is applied, so that a missing key gets its own message and not
        // the one print_worksheet() gives for a range that leaves nothing.
        if (pages.empty()) {
            throw PrintError(NO_KEY_TEXT);
        }
    }
    const QPageRanges ranges = printer.pageRanges();
    // The printer counts from 1: a range of 2-3 keeps indexes 1 and 2. An empty range keeps all
    // the pages. Erasing preserves the ascending order that the binary search in print_worksheet()
    // needs.
    std::erase_if(pages, [&](int page) { return !ranges.isEmpty() && !ranges.contains(page + 1); });
    return pages;
}

}  // namespace

void set_up_printer(QPrinter& printer, const QString& title, bool duplex) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(title);
    if (duplex) {
        printer.setDuplex(QPrinter::DuplexLongSide);
    }
}

int print_worksheet(const Template& tpl, const WorksheetOptions& options, int pages,
                    PrintChoice choice, QPrinter& printer, std::stop_token stop,
                    const FontSearch& fonts) {
    const std::vector<int> chosen = chosen_pages(tpl, options, choice, printer, pages, stop, fonts);
    if (chosen.empty()) {
        throw PrintError("Избраните страници ги няма в листовете.");
    }
    // A printer that cannot repeat pages gets the document drawn once per copy.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PrintError(REFUSED_TEXT);
    }
    // At 600 dots per inch a point is about 8.33 device pixels.
    const double pixels_per_point = printer.resolution() / POINTS_PER_INCH;
    PainterFonts painter_fonts;
    bool first = true;
    int page = 0;
    // Each page is painted as soon as it is drawn, and let go.
    RecordedCanvas sheets([&](RecordedCanvas::Page drawn) {
        // `page` counts each page drawn, chosen or not, and starts again at 0 for each copy, to
        // match the indexes in `chosen`.
        if (std::binary_search(chosen.begin(), chosen.end(), page++)) {
            // begin() has already opened the first sheet. `first` is not reset between copies, so
            // the second copy starts on a new sheet.
            if (!first && !printer.newPage()) {
                throw PrintError(FAILED_TEXT);
            }
            first = false;
            // scale() multiplies the current transformation; without the reset the second page
            // would be enlarged twice.
            painter.resetTransform();
            painter.scale(pixels_per_point, pixels_per_point);
            // The canvas gets no turn_page, since the sheet has been turned above.
            PainterCanvas canvas(painter, painter_fonts);
            replay_page(drawn, canvas);
        }
    });
    StoppingCanvas canvas(sheets, stop);
    try {
        for (int copy = 0; copy < copies; ++copy) {
            page = 0;
            draw_document(canvas, tpl, options, fonts);
        }
    } catch (...) {
        // Reached by a stop as well as by a failure: the painter is closed and the same exception
        // goes on to the caller.
        painter.end();
        throw;
    }
    // Closing the job can itself fail, so the printer's state is read only after end().
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw PrintError(FAILED_TEXT);
    }
    return static_cast<int>(chosen.size());
}

QString print_destination(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

}  // namespace kvilo
