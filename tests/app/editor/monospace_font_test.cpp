// The editor's font is monospace on every machine: the named family where it is installed and
// monospace, the system's monospace font otherwise. The test runs twice, once as the machine is
// and once with fontconfig set to offer a proportional face for "Consolas".

#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QtTest>

#include "app/editor/monospace_font.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

// The family that `font` comes out as on this machine.
QString family_shown(const QFont& font) {
    return QFontInfo(font).family();
}

}  // namespace

class MonospaceFontTest : public QObject {
    Q_OBJECT

  private slots:
    void a_missing_or_proportional_family_falls_back_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("missing") << "Шрифт, който го няма";
        QTest::newRow("proportional")
            << family_shown(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        QTest::newRow("Consolas") << "Consolas";
    }

    void a_missing_or_proportional_family_falls_back() {
        QFETCH(QString, family);
        const QFont font = monospace_font(family, 10);
        QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(family_shown(font)));
        QCOMPARE(QFontInfo(font).pixelSize(), 10);
    }

    void an_installed_monospace_family_is_kept() {
        const QString mono = family_shown(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        QVERIFY(QFontInfo(QFont(mono)).fixedPitch());
        QCOMPARE(family_shown(monospace_font(mono, 10)), mono);
    }

    void this_machine_is_the_one_the_run_names() {
        const bool proportional_consolas = qEnvironmentVariableIsSet("FONTCONFIG_FILE");
        QFont consolas("Consolas");
        consolas.setPixelSize(10);
        QCOMPARE(!QFontInfo(consolas).fixedPitch(), proportional_consolas);
    }

    void the_editor_is_monospace() {
        TestWindow t;
        const QFont font = t.find<QPlainTextEdit>("editor").font();
        QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(family_shown(font)));
        QCOMPARE(font.pixelSize(), 10);
    }
};

QTEST_MAIN(MonospaceFontTest)
#include "monospace_font_test.moc"
