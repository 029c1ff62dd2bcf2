// The window's first size on screens of many sizes, and the real window on a full-HD screen at
// 150 % (run with QT_SCALE_FACTOR=1.5): it must open inside the screen.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

class WindowSizeTest : public QObject {
    Q_OBJECT

  private slots:
    void first_size_fits_the_free_area_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::newRow("full HD at 100 %") << QSize(1920, 1040) << QSize(1180, 760);
        QTest::newRow("just room enough") << QSize(1244, 824) << QSize(1180, 760);
        QTest::newRow("full HD at 150 %") << QSize(1280, 680) << QSize(1180, 616);
        QTest::newRow("1366×768 at 100 %") << QSize(1366, 728) << QSize(1180, 664);
        QTest::newRow("1280×800 at 125 %") << QSize(1024, 610) << QSize(960, 546);
        QTest::newRow("1366×768 at 125 % above the taskbar") << QSize(1093, 574) << QSize(1029, 520);
        QTest::newRow("smaller than the minimum") << QSize(800, 480) << QSize(860, 520);
    }

    void first_size_fits_the_free_area() {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QCOMPARE(first_window_size(available), size);
    }

    void window_opens_inside_the_screen_at_150_percent() {
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), "1.5");
        TestWindow t;
        const QRect free = t.window.screen()->availableGeometry();
        QCOMPARE(free.size(), QSize(1280, 720));
        QCOMPARE(t.window.size(), first_window_size(free.size()));
        QVERIFY(t.window.height() < free.height());
        QCOMPARE(t.window.width(), WINDOW_SIZE.width());
        QCOMPARE(t.window.minimumSize(), QSize(860, 520));
    }

    // At its minimum, the size of 1366×768 at 125 % above the taskbar, the window really is that
    // small: the preview gives up the height, and every button and field of the generation tab
    // keeps its own, inside the tab.
    void window_shrinks_to_its_minimum_and_the_preview_gives_way() {
        TestWindow t;
        const QWidget& preview = t.find<QWidget>("preview_box");
        const int preview_height = preview.height();
        t.window.resize(MINIMUM_SIZE);
        QTRY_COMPARE(t.window.size(), MINIMUM_SIZE);
        // Short of its full layout, the window drops its heading; the parts take their places.
        QTRY_VERIFY(t.find<QWidget>("heading").isHidden());
        QCoreApplication::processEvents();
        QVERIFY2(t.window.minimumSizeHint().height() <= MINIMUM_SIZE.height(),
                 qPrintable(QString::number(t.window.minimumSizeHint().height())));
        QVERIFY2(preview.height() < preview_height,
                 qPrintable(QString("%1 → %2").arg(preview_height).arg(preview.height())));
        const QWidget& tab = t.find<QWidget>("tab_gen");
        for (const QWidget* part : tab.findChildren<QWidget*>()) {
            if (!part->isVisible() ||
                !(qobject_cast<const QAbstractButton*>(part) || qobject_cast<const QLineEdit*>(part) ||
                  qobject_cast<const QComboBox*>(part) || qobject_cast<const QSpinBox*>(part))) {
                continue;
            }
            const QRect place(part->mapTo(&tab, QPoint(0, 0)), part->size());
            QVERIFY2(tab.rect().contains(place), qPrintable(part->objectName()));
            QVERIFY2(part->height() >= part->minimumSizeHint().height(),
                     qPrintable(part->objectName()));
        }
    }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
