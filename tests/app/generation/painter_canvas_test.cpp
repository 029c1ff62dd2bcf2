// The window's painter draws every page as the saved PDF shows it: each page painted through the
// painter canvas is compared, pixel by pixel, with poppler's rendering of the PDF made from the
// same recording, at the same resolution.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/generation/painter_canvas.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

using namespace kvilo;
using namespace kvilo::testing;

Q_DECLARE_METATYPE(kvilo::ClassSet)

namespace {

constexpr int DPI = 100;
// The two renderers smooth edges differently, and poppler snaps thin lines to whole pixels where
// the painter spreads them over two lighter ones. So the images are compared as the eye sees them,
// each pixel averaged with its neighbours, and a pixel matches when an averaged pixel of the other
// image within one pixel of it has each colour channel within this of its own.
constexpr int CHANNEL_TOLERANCE = 64;
// Pixels that match nothing near them: a stray edge pixel here and there, never a glyph or a line.
constexpr int UNMATCHED_ALLOWED = 40;

// Each channel of each pixel averaged over the 3 × 3 pixels around it.
struct Smoothed {
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 3>> pixels;

    explicit Smoothed(const QImage& image) : width(image.width()), height(image.height()) {
        pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::array<int, 3> sum{};
                int count = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        const QRgb p = image.pixel(nx, ny);
                        sum[0] += qRed(p);
                        sum[1] += qGreen(p);
                        sum[2] += qBlue(p);
                        ++count;
                    }
                }
                at(x, y) = {sum[0] / count, sum[1] / count, sum[2] / count};
            }
        }
    }
    std::array<int, 3>& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const std::array<int, 3>& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    bool has(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

bool close(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(a[channel] - b[channel]) > CHANNEL_TOLERANCE) {
            return false;
        }
    }
    return true;
}

// The pixels of `a` that no pixel of `b` within one pixel matches.
int unmatched_pixels(const Smoothed& a, const Smoothed& b) {
    int unmatched = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    matched = b.has(x + dx, y + dy) && close(a.at(x, y), b.at(x + dx, y + dy));
                }
            }
            unmatched += matched ? 0 : 1;
        }
    }
    return unmatched;
}

// Page `page` painted through the painter canvas on white paper of `size` pixels.
QImage painted(const RecordedWorksheet& worksheet, int page, QSize size, PainterFonts& fonts) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(DPI / 72.0, DPI / 72.0);
    PainterCanvas canvas(painter, fonts);
    replay_page(worksheet.drawing.pages().at(page), canvas);
    return image;
}

}  // namespace

class PainterCanvasTest : public QObject {
    Q_OBJECT

  private slots:
    void every_page_paints_as_the_saved_pdf_renders_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<ClassSet>("set");
        QTest::newRow("built-in worksheet") << "both" << ClassSet{};
        QTest::newRow("class set") << "1" << ClassSet{2, {"Иван Петров", "Мария Иванова"}};
    }

    void every_page_paints_as_the_saved_pdf_renders() {
        QFETCH(QString, level);
        QFETCH(ClassSet, set);
        const RecordedWorksheet worksheet =
            record_worksheet(DEFAULT_TEMPLATE(), level.toStdString(), true, DEFAULT_SEED, set);
        const TempDir dir;
        write_bytes(dir / "w.pdf", pdf_of(worksheet).bytes);
        run_command("pdftoppm -r " + std::to_string(DPI) + " -png " + (dir / "w.pdf").string() +
                    " " + (dir / "p").string());
        const QStringList rendered = QDir(QString::fromStdString(dir.path().string()))
                                         .entryList({"p-*.png"}, QDir::Files, QDir::Name);
        QCOMPARE(rendered.size(), worksheet.pages);

        PainterFonts fonts;
        for (int page = 0; page < worksheet.pages; ++page) {
            const QImage poppler =
                QImage(QString::fromStdString((dir / rendered[page].toStdString()).string()))
                    .convertToFormat(QImage::Format_RGB32);
            const QImage ours = painted(worksheet, page, poppler.size(), fonts);
            const Smoothed theirs_seen(poppler);
            const Smoothed ours_seen(ours);
            const int missing = unmatched_pixels(theirs_seen, ours_seen);
            const int extra = unmatched_pixels(ours_seen, theirs_seen);
            if (missing > UNMATCHED_ALLOWED || extra > UNMATCHED_ALLOWED) {
                const QString name = QString("%1/painted-%2-%3")
                                         .arg(KVILO_GRAB_DIR, QTest::currentDataTag())
                                         .arg(page + 1);
                QDir().mkpath(KVILO_GRAB_DIR);
                ours.save(name + ".png");
                poppler.save(name + "-poppler.png");
            }
            QVERIFY2(missing <= UNMATCHED_ALLOWED && extra <= UNMATCHED_ALLOWED,
                     qPrintable(QString("page %1: %2 pixels of poppler's page and %3 of ours match "
                                        "nothing near them")
                                    .arg(page + 1)
                                    .arg(missing)
                                    .arg(extra)));
        }
    }
};

QTEST_MAIN(PainterCanvasTest)
#include "painter_canvas_test.moc"
