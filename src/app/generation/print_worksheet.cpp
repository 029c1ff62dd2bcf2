#include "app/generation/print_worksheet.hpp"

#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <vector>

#include "app/generation/painter_canvas.hpp"

namespace kvilo {

namespace {

constexpr double POINTS_PER_INCH = 72.0;

constexpr const char* REFUSED_TEXT = "Принтерът не прие листовете.";
constexpr const char* FAILED_TEXT = "Печатът не завърши.";

// The pages to print, counted from 0: all of them, or those of the chosen range.
std::vector<int> chosen_pages(const QPrinter& printer, int page_count) {
    const QPageRanges ranges = printer.pageRanges();
    std::vector<int> pages;
    for (int page = 0; page < page_count; ++page) {
        if (ranges.isEmpty() || ranges.contains(page + 1)) {
            pages.push_back(page);
        }
    }
    return pages;
}

}  // namespace

void set_up_printer(QPrinter& printer, const QString& title) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(title);
}

int print_worksheet(const RecordedCanvas& drawing, QPrinter& printer) {
    const auto& recorded = drawing.pages();
    const std::vector<int> pages = chosen_pages(printer, static_cast<int>(recorded.size()));
    if (pages.empty()) {
        throw PrintError("Избраните страници ги няма в листовете.");
    }
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PrintError(REFUSED_TEXT);
    }
    const double pixels_per_point = printer.resolution() / POINTS_PER_INCH;
    PainterFonts fonts;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const int page : pages) {
            if (!first && !printer.newPage()) {
                painter.end();
                throw PrintError(FAILED_TEXT);
            }
            first = false;
            painter.resetTransform();
            painter.scale(pixels_per_point, pixels_per_point);
            PainterCanvas canvas(painter, fonts);
            replay_page(recorded[page], canvas);
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw PrintError(FAILED_TEXT);
    }
    return static_cast<int>(pages.size());
}

QString print_destination(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

}  // namespace kvilo
