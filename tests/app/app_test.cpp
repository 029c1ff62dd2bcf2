// The window itself: its frame, title area, tabs, menu, help and about boxes, and the keyboard.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QtTest>

#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

const QString HELP =
    "Генериране:\n"
    "1) Избери Ниво 1 / Ниво 2 / И двете.\n"
    "2) По желание отметни “Ключ”.\n"
    "3) Натисни “Генерирай PDF” и избери къде да се запази.\n"
    "\n"
    "Редактор/Шаблони:\n"
    "• Можеш да променяш думите и изреченията през JSON.\n"
    "• Зареди шаблон (JSON), промени го, Валидирай, после Приложи.\n"
    "\n"
    "Чести проблеми:\n"
    "• Permission denied → PDF-ът е отворен. Затвори го и генерирай пак.\n"
    "• Липсва шрифт → добави DejaVuSans.ttf и DejaVuSans-Bold.ttf до програмата.\n";

const QString ABOUT =
    "КВИЛО (2. клас) — Генератор на упражнения (PDF)\n"
    "• Нива: 1 / 2 / и двете\n"
    "• Кръстословица • Подреди думи • Попълване • Ед./мн. число • Правопис\n"
    "• Глагол: препис+подчертаване, избор, образуване, противоположни, текст\n"
    "• Редактор на шаблони (JSON) вътре в програмата\n";

QMenu& help_menu(App& window) {
    const auto menus = window.menuBar()->actions();
    if (menus.size() != 1 || menus[0]->menu() == nullptr) {
        qFatal("the menu bar should hold one menu");
    }
    return *menus[0]->menu();
}

// Presses Tab until focus comes back round, and names every widget it reached.
QSet<QString> reached_by_tab(QWidget& start) {
    QSet<QString> reached;
    start.setFocus();
    QWidget* focus = &start;
    for (int step = 0; step < 40; ++step) {
        reached.insert(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        if (focus == &start) {
            break;
        }
    }
    return reached;
}

}  // namespace

class AppTest : public QObject {
    Q_OBJECT

  private slots:
    void opens_with_title_size_tabs_and_ready_status() {
        TestWindow t;
        QCOMPARE(t.window.windowTitle(), "КВИЛО (2. клас) — Генератор на упражнения (PDF)");
        QCOMPARE(t.window.size(), QSize(1180, 760));
        QCOMPARE(t.window.minimumSize(), QSize(860, 600));
        QCOMPARE(t.find<QLabel>("title").text(), "Генератор за упражнения по КВИЛО (2. клас)");
        QCOMPARE(t.find<QLabel>("description").text(),
                 "Генерира PDF страници по зададен шаблон. В таб „Редактор/Шаблони“ можеш да "
                 "редактираш упражненията без да пипаш кода.");
        auto& nb = t.find<QTabWidget>("nb");
        QCOMPARE(nb.count(), 2);
        QCOMPARE(nb.tabText(0), "Генериране");
        QCOMPARE(nb.tabText(1), "Редактор/Шаблони");
        QCOMPARE(nb.currentWidget()->objectName(), "tab_gen");
        QCOMPARE(t.status(), "Готов/а.");
        QVERIFY(t.find<QFrame>("tab_gen").isAncestorOf(&t.find<QLabel>("status")));
    }

    void starts_with_the_built_in_template_and_default_settings() {
        TestWindow t;
        QCOMPARE(t.editor_text(), QString::fromStdString(template_json_text(DEFAULT_TEMPLATE())));
        t.generate_into("/tmp/out.pdf");
        QCOMPARE(t.generations.size(), 1u);
        QVERIFY(t.generations[0].tpl == DEFAULT_TEMPLATE());
        QCOMPARE(t.generations[0].level, "both");
        QCOMPARE(t.generations[0].include_key, true);
        QCOMPARE(t.generations[0].seed, 42);
    }

    void menu_holds_help_a_separator_and_about() {
        TestWindow t;
        QMenu& menu = help_menu(t.window);
        QCOMPARE(menu.title(), "Помощ");
        const auto entries = menu.actions();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0]->text(), "Помощ");
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2]->text(), "За програмата");
    }

    void help_box_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu entry") << "menu";
        QTest::newRow("help button") << "button";
        QTest::newRow("F1 key") << "F1";
    }

    void help_box() {
        QFETCH(QString, how);
        TestWindow t;
        if (how == "menu") {
            help_menu(t.window).actions()[0]->trigger();
        } else if (how == "button") {
            t.click("help_btn");
        } else {
            QApplication::setActiveWindow(&t.window);
            QVERIFY(QTest::qWaitForWindowActive(&t.window));
            QTest::keyClick(&t.find<QLineEdit>("seed_entry"), Qt::Key_F1);
        }
        QCOMPARE(t.dialogs.boxes, (std::vector<ShownBox>{{ShownBox::Information, "Помощ", HELP}}));
        QCOMPARE(t.status(), "Готов/а.");
    }

    void about_box() {
        TestWindow t;
        help_menu(t.window).actions()[2]->trigger();
        QCOMPARE(t.dialogs.boxes,
                 (std::vector<ShownBox>{{ShownBox::Information, "За програмата", ABOUT}}));
    }

    void keyboard_reaches_every_control() {
        TestWindow t;
        QApplication::setActiveWindow(&t.window);
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        auto& tabs = *t.find<QTabWidget>("nb").tabBar();

        const QSet<QString> on_generation_tab = reached_by_tab(tabs);
        for (const char* name : {"level_1", "key_check", "seed_entry", "gen_btn", "help_btn"}) {
            QVERIFY2(on_generation_tab.contains(name), name);
        }
        // The level buttons are one group: Tab reaches it, Space and the arrow keys choose.
        auto& level_1 = t.find<QRadioButton>("level_1");
        level_1.setFocus();
        QTest::keyClick(&level_1, Qt::Key_Space);
        QVERIFY(level_1.isChecked());
        for (const char* next : {"level_2", "level_both"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QVERIFY2(t.find<QRadioButton>(next).isChecked(), next);
        }

        tabs.setFocus();
        QTest::keyClick(&tabs, Qt::Key_Right);
        QCOMPARE(t.find<QTabWidget>("nb").currentWidget()->objectName(), "tab_ed");
        const QSet<QString> on_editor_tab = reached_by_tab(tabs);
        for (const char* name :
             {"btn_load", "btn_save", "btn_validate", "btn_apply", "btn_reset", "editor"}) {
            QVERIFY2(on_editor_tab.contains(name), name);
        }
    }
};

QTEST_MAIN(AppTest)
#include "app_test.moc"
