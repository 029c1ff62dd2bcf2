// Printing from the tab "Генериране": the pages go through Qt's print path to a real printer queue
// (a CUPS scheduler of the test's own with the CUPS-PDF back end; where none can run, Qt's own PDF
// printer), and what comes out is read back with poppler and compared with the saved worksheet.

#include <pwd.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "test_window.hpp"

using namespace kvilo;
using namespace kvilo::testing;

namespace {

constexpr int CUPS_START_MS = 15'000;
// Qt's PDF goes through the PostScript filter and Ghostscript before it reaches the file.
constexpr int CUPS_JOB_MS = 120'000;

const char* const CUPSD = "/usr/sbin/cupsd";
const char* const LPADMIN = "/usr/sbin/lpadmin";
const char* const PDF_BACKEND = "/usr/lib/cups/backend/cups-pdf";
const char* const PDF_PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
// The choice a printer that prints on both sides describes to CUPS.
const char* const DUPLEX_PPD_OPTION =
    "*OpenUI *Duplex/Double-Sided Printing: PickOne\n"
    "*OrderDependency: 10 AnySetup *Duplex\n"
    "*DefaultDuplex: None\n"
    "*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
    "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
    "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n"
    "*CloseUI: *Duplex\n";

void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The text of every page of a PDF file, as poppler reads it.
std::vector<std::string> page_texts(const std::filesystem::path& pdf) {
    std::vector<std::string> texts;
    for (const auto& page : read_words(pdf)) {
        texts.push_back(page.text());
    }
    return texts;
}

// A CUPS scheduler of the test's own, in a temporary folder, listening on a local socket only,
// with two queues on the CUPS-PDF back end: one for one side only, one that prints on both. It runs
// only as root (the back end writes as the job's user) and where CUPS and CUPS-PDF are installed;
// it is stopped with the object.
class CupsPdfQueue {
  public:
    static constexpr const char* NAME = "kvilo-test-pdf";
    static constexpr const char* DUPLEX_NAME = "kvilo-test-duplex";

    CupsPdfQueue() {
        if (geteuid() != 0 || !std::filesystem::exists(CUPSD) ||
            !std::filesystem::exists(PDF_BACKEND) || !std::filesystem::exists(PDF_PPD)) {
            return;
        }
        const auto root = dir.path();
        // The filters run as the scheduler's own user, which must reach the spool and write temps.
        std::filesystem::permissions(root, std::filesystem::perms(0755));
        for (const char* sub : {"spool", "cache", "state", "ppd"}) {
            std::filesystem::create_directory(root / sub);
        }
        std::filesystem::create_directory(root / "tmp");
        std::filesystem::permissions(root / "tmp", std::filesystem::perms(01777));
        socket = root / "cups.sock";
        write_text(root / "cupsd.conf", "Listen " + socket.string() +
                                            "\nWebInterface No\nBrowsing No\nLogLevel info\n"
                                            // Each job's attributes on disk at once.
                                            "DirtyCleanInterval 0\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n"
                                            "</Location>\n<Policy default>\n  <Limit All>\n"
                                            "    Order deny,allow\n  </Limit>\n</Policy>\n");
        write_text(root / "cups-files.conf",
                   "ServerRoot " + root.string() + "\nRequestRoot " + (root / "spool").string() +
                       "\nTempDir " + (root / "tmp").string() + "\nCacheDir " +
                       (root / "cache").string() + "\nStateDir " + (root / "state").string() +
                       "\nErrorLog " + (root / "error_log").string() + "\nAccessLog " +
                       (root / "access_log").string() + "\nPageLog " +
                       (root / "page_log").string() + "\n");
        cupsd.start(CUPSD, {"-f", "-c", QString::fromStdString((root / "cupsd.conf").string()),
                            "-s", QString::fromStdString((root / "cups-files.conf").string())});
        if (!cupsd.waitForStarted() ||
            !QTest::qWaitFor([&] { return std::filesystem::exists(socket); }, CUPS_START_MS)) {
            return;
        }
        write_text(root / "duplex.ppd", read_bytes(PDF_PPD) + DUPLEX_PPD_OPTION);
        running = add_queue(NAME, PDF_PPD) &&
                  add_queue(DUPLEX_NAME, QString::fromStdString((root / "duplex.ppd").string()));
    }

    ~CupsPdfQueue() {
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            if (!cupsd.waitForFinished(CUPS_START_MS)) {
                cupsd.kill();
                cupsd.waitForFinished();
            }
        }
    }

    bool is_running() const { return running; }

    // The names of the jobs' control files, where CUPS keeps each job's attributes.
    std::set<std::filesystem::path> job_files() const {
        std::set<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "spool")) {
            if (entry.path().filename().string().starts_with("c")) {
                files.insert(entry.path());
            }
        }
        return files;
    }
    // Where Qt's CUPS support and the CUPS tools find this scheduler.
    const std::filesystem::path& server() const { return socket; }

    // The file the back end writes for a job named `title`: in the job user's PDF folder, named
    // after the title. Empty when it has not appeared in time.
    static std::filesystem::path wait_for_output(const std::string& title) {
        const std::filesystem::path folder =
            std::filesystem::path(getpwuid(getuid())->pw_dir) / "PDF";
        std::filesystem::path found;
        const auto finished = [&] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                if (entry.path().filename().string().starts_with(title)) {
                    found = entry.path();
                }
            }
            // The back end writes the file as it goes; it is done once poppler can read it.
            if (found.empty()) {
                return false;
            }
            QProcess pdfinfo;
            pdfinfo.setStandardOutputFile(QProcess::nullDevice());
            pdfinfo.setStandardErrorFile(QProcess::nullDevice());
            pdfinfo.start("pdfinfo", {QString::fromStdString(found.string())});
            return pdfinfo.waitForFinished() && pdfinfo.exitCode() == 0;
        };
        return QTest::qWaitFor(finished, CUPS_JOB_MS) ? found : std::filesystem::path();
    }

  private:
    bool add_queue(const char* name, const QString& ppd) {
        QProcess lpadmin;
        lpadmin.start(LPADMIN, {"-h", QString::fromStdString(socket.string()), "-p", name, "-E",
                                "-v", "cups-pdf:/", "-P", ppd});
        return lpadmin.waitForFinished(CUPS_START_MS) && lpadmin.exitCode() == 0;
    }

    TempDir dir;
    QProcess cupsd;
    std::filesystem::path socket;
    bool running = false;
};

// A job name no earlier run has used.
std::string unique_title() {
    std::random_device random;
    return "kvilo-print-test-" + std::to_string(random());
}

}  // namespace

class PrintWorksheetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsPdfQueue> cups;

    // A window that makes real worksheets, with its first preview shown.
    struct RealWindow : TestWindow {
        RealWindow() {
            outcome = real_preview;
            if (!wait_for_renders(1)) {
                qFatal("the first preview was never made");
            }
        }
    };

  private slots:
    void initTestCase() {
        cups = std::make_unique<CupsPdfQueue>();
        if (cups->is_running()) {
            // Before Qt's CUPS support first asks for the printers.
            qputenv("CUPS_SERVER", QByteArray::fromStdString(cups->server().string()));
        } else {
            qInfo("no CUPS scheduler can run here: printing to Qt's own PDF printer");
        }
    }

    void cleanupTestCase() { cups.reset(); }

    void prints_the_worksheet_it_shows() {
        const TempDir dir;
        RealWindow t;
        const std::string title = unique_title();
        const bool through_cups = cups->is_running();
        const std::filesystem::path to_file = dir / "printed.pdf";
        t.dialogs.answer_print([&](QPrinter& printer) {
            printer.setDocName(QString::fromStdString(title));
            if (through_cups) {
                printer.setPrinterName(CupsPdfQueue::NAME);
            } else {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(to_file.string()));
            }
        });
        t.click("print_btn");
        t.wait_for_output();

        QCOMPARE(t.dialogs.print_dialogs, std::vector<int>{17});
        QCOMPARE(t.status(), QString("Изпратени 17 стр. към %1")
                                 .arg(through_cups ? QString(CupsPdfQueue::NAME)
                                                   : QString::fromStdString(to_file.string())));
        QVERIFY(t.dialogs.boxes.empty());
        const std::filesystem::path printed =
            through_cups ? CupsPdfQueue::wait_for_output(title) : to_file;
        QVERIFY2(!printed.empty(), "the CUPS-PDF queue wrote nothing");
        write_bytes(dir / "saved.pdf", render_pdf(DEFAULT_TEMPLATE()).bytes);
        const std::filesystem::path saved = dir / "saved.pdf";
        if (through_cups) {
            // CUPS-PDF goes through PostScript and Ghostscript, which re-encode the fonts: the
            // pages and their words reach the file, the words' characters do not.
            const std::vector<PdfPageWords> pages = read_words(printed);
            const std::string size = read_info(printed)["Page size"];
            std::filesystem::remove(printed);
            QCOMPARE(pages.size(), 17u);
            QVERIFY2(size.ends_with("(A4)"), size.c_str());
            for (const auto& page : pages) {
                QVERIFY(page.words.size() > 10);
            }
        } else {
            QVERIFY(page_texts(printed) == page_texts(saved));
        }
        QVERIFY(t.dialogs.script_used_up());
    }

    // "За двустранен печат" is handed to the printer: long-edge duplex is set before the print
    // dialog opens, and a queue that prints on both sides is asked for "two-sided-long-edge".
    // Without it nothing is forced: the printer keeps its own choice.
    void duplex_pages_go_to_the_printer_as_duplex_data() {
        QTest::addColumn<bool>("duplex");
        QTest::addColumn<int>("before_dialog");
        QTest::addColumn<QByteArray>("sides");  // asked of the queue; none for one side
        QTest::newRow("ticked") << true << int(QPrinter::DuplexLongSide)
                                << QByteArray("two-sided-long-edge");
        QTest::newRow("not ticked")
            << false << int(QPrinter::DuplexNone) << QByteArray("one-sided");
    }

    void duplex_pages_go_to_the_printer_as_duplex() {
        QFETCH(bool, duplex);
        QFETCH(int, before_dialog);
        QFETCH(QByteArray, sides);
        RealWindow t;
        t.find<QCheckBox>("duplex_check").setChecked(duplex);
        const bool through_cups = cups->is_running();
        const auto jobs_before =
            through_cups ? cups->job_files() : std::set<std::filesystem::path>{};
        const TempDir dir;
        int offered = -1;
        t.dialogs.answer_print([&](QPrinter& printer) {
            offered = printer.duplex();
            if (through_cups) {
                printer.setPrinterName(CupsPdfQueue::DUPLEX_NAME);
            } else {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString((dir / "out.pdf").string()));
            }
        });
        t.click("print_btn");
        // The dialog opens once the preview of the new settings has counted their pages.
        QTRY_VERIFY(offered != -1);
        t.wait_for_output();
        QCOMPARE(offered, before_dialog);
        QVERIFY(t.dialogs.boxes.empty());
        if (!through_cups) {
            return;
        }
        std::string attributes;
        for (const auto& job : cups->job_files()) {
            if (!jobs_before.contains(job)) {
                attributes += read_bytes(job);
            }
        }
        QVERIFY2(!attributes.empty(), "CUPS kept no job");
        if (duplex) {
            QVERIFY2(attributes.find(sides.toStdString()) != std::string::npos, sides.constData());
        } else {
            QVERIFY(attributes.find("two-sided") == std::string::npos);
        }
    }

    // The print job is named as the teacher named the PDF last saved; before that, as the PDF
    // would be named.
    void the_print_job_is_named_after_the_saved_pdf() {
        const TempDir dir;
        RealWindow t;
        QStringList jobs;
        const auto print = [&] {
            t.dialogs.answer_print([&](QPrinter& printer) {
                jobs << printer.docName();
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString((dir / "out.pdf").string()));
            });
            t.click("print_btn");
            t.wait_for_output();
        };
        print();
        t.generate_into(QString::fromStdString((dir / "контролно 2б.pdf").string()));
        print();
        QCOMPARE(jobs, (QStringList{"kvilo_exercises_both", "контролно 2б"}));
    }

    void prints_the_chosen_pages_and_copies() {
        const TempDir dir;
        RealWindow t;
        const std::filesystem::path out = dir / "range.pdf";
        t.dialogs.answer_print([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(out.string()));
            printer.setPageRanges(QPageRanges::fromString("3-5"));
            printer.setCopyCount(2);
        });
        t.click("print_btn");
        t.wait_for_output();

        QCOMPARE(t.status(),
                 QString("Изпратени 3 стр. към %1").arg(QString::fromStdString(out.string())));
        write_bytes(dir / "saved.pdf", render_pdf(DEFAULT_TEMPLATE()).bytes);
        const std::vector<std::string> saved = page_texts(dir / "saved.pdf");
        const std::vector<std::string> chosen(saved.begin() + 2, saved.begin() + 5);
        std::vector<std::string> two_copies = chosen;
        two_copies.insert(two_copies.end(), chosen.begin(), chosen.end());
        QVERIFY(page_texts(out) == two_copies);
    }

    // A class set goes to the printer one pupil at a time, as the PDF is made: the pages of the
    // chosen range are those of the saved set, across pupils and keys.
    void prints_a_class_set_across_its_parts() {
        const TempDir dir;
        RealWindow t;
        t.find<QSpinBox>("variants_spin").setValue(3);
        QTest::mouseClick(&t.find<QCheckBox>("solved_check"), Qt::LeftButton);
        QVERIFY(t.wait_for_renders(2));
        const std::filesystem::path out = dir / "set.pdf";
        t.dialogs.answer_print([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(out.string()));
            printer.setPageRanges(QPageRanges::fromString("15-20,50-51"));
        });
        t.click("print_btn");
        t.wait_for_output();

        QCOMPARE(t.dialogs.print_dialogs, std::vector<int>{99});
        QCOMPARE(t.status(),
                 QString("Изпратени 8 стр. към %1").arg(QString::fromStdString(out.string())));
        write_bytes(dir / "saved.pdf",
                    render_pdf(DEFAULT_TEMPLATE(), {.solved = true, .set = ClassSet{3, {}}}).bytes);
        const std::vector<std::string> saved = page_texts(dir / "saved.pdf");
        std::vector<std::string> chosen(saved.begin() + 14, saved.begin() + 20);
        chosen.insert(chosen.end(), saved.begin() + 49, saved.begin() + 51);
        QVERIFY(page_texts(out) == chosen);
    }

    // "Печатай:" sends the whole class set, the worksheets handed out (each still starting on a
    // front side), or the teacher's key and solved pages.
    void prints_what_the_teacher_chooses_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("duplex");
        QTest::newRow("everything") << "Всичко" << true;
        QTest::newRow("pupils") << "Само листовете за учениците" << true;
        QTest::newRow("teacher") << "Само ключа и решенията" << false;
    }

    void prints_what_the_teacher_chooses() {
        QFETCH(QString, choice);
        QFETCH(bool, duplex);
        const TempDir dir;
        RealWindow t;
        // Five compact sheets a pupil: on both sides, an empty page follows each.
        t.find<QRadioButton>("level_2").setChecked(true);
        t.find<QCheckBox>("compact_check").setChecked(true);
        t.find<QSpinBox>("variants_spin").setValue(2);
        t.find<QCheckBox>("solved_check").setChecked(true);
        t.find<QCheckBox>("duplex_check").setChecked(duplex);
        auto& chosen = t.find<QComboBox>("print_choice");
        QCOMPARE(chosen.currentText(), "Всичко");
        chosen.setCurrentIndex(chosen.findText(choice));
        QCOMPARE(chosen.currentText(), choice);
        const std::filesystem::path out = dir / "chosen.pdf";
        bool asked = false;
        t.dialogs.answer_print([&](QPrinter& printer) {
            asked = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(out.string()));
        });
        t.click("print_btn");
        // The dialog opens once the preview of the new settings has counted their pages.
        QTRY_VERIFY(asked);
        t.wait_for_output();
        QVERIFY(t.dialogs.boxes.empty());

        WorksheetOptions options{.which_level = "2",
                                 .solved = true,
                                 .set = ClassSet{2, {}},
                                 .compact = true,
                                 .duplex = duplex};
        write_bytes(dir / "saved.pdf", render_pdf(DEFAULT_TEMPLATE(), options).bytes);
        options.include_key = false;
        write_bytes(dir / "handed_out.pdf", render_pdf(DEFAULT_TEMPLATE(), options).bytes);
        const std::vector<std::string> saved = page_texts(dir / "saved.pdf");
        const std::vector<std::string> handed_out = page_texts(dir / "handed_out.pdf");
        const std::vector<std::string> printed = page_texts(out);
        QCOMPARE(t.status(), QString("Изпратени %1 стр. към %2")
                                 .arg(printed.size())
                                 .arg(QString::fromStdString(out.string())));
        if (choice == "Всичко") {
            QVERIFY(printed == saved);
        } else if (choice == "Само листовете за учениците") {
            // The second pupil's worksheet starts on a front side: an empty page before it.
            QVERIFY(std::find(printed.begin(), printed.end(), "") != printed.end());
            QVERIFY(printed == handed_out);
        } else {
            // On one side, the teacher's pages follow the pupils' at once.
            QVERIFY(printed ==
                    std::vector<std::string>(saved.begin() + handed_out.size(), saved.end()));
            QVERIFY(printed.front().find("Ключ") != std::string::npos);
        }
    }

    // Without the key there is nothing of the teacher's to print, and the box says how to get it.
    void printing_the_key_without_one_says_to_tick_it() {
        RealWindow t;
        t.find<QCheckBox>("key_check").setChecked(false);
        auto& chosen = t.find<QComboBox>("print_choice");
        chosen.setCurrentIndex(chosen.findText("Само ключа и решенията"));
        const TempDir dir;
        bool asked = false;
        t.dialogs.answer_print([&](QPrinter& printer) {
            asked = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString((dir / "none.pdf").string()));
        });
        t.click("print_btn");
        QTRY_VERIFY(asked);
        t.wait_for_output();
        QCOMPARE(t.status(), "Грешка при печат.");
        const ShownBox none{ShownBox::Error, "Печат",
                            "В листовете няма ключ и решения: отметни „Включи ключ (за учителя)“ "
                            "и печатай отново."};
        QCOMPARE(t.dialogs.boxes, std::vector<ShownBox>{none});
    }

    void ctrl_p_opens_the_print_dialog_and_cancelling_prints_nothing() {
        RealWindow t;
        t.activate();
        auto& seed = t.find<QLineEdit>("seed_entry");
        seed.setFocus();
        QTest::keySequence(&seed, QKeySequence(QKeySequence::Print));
        QCOMPARE(t.dialogs.print_dialogs, std::vector<int>{17});
        QCOMPARE(t.status(), "Готов/а.");
        QVERIFY(t.dialogs.boxes.empty());
    }

    void a_printer_that_refuses_shows_a_box() {
        RealWindow t;
        t.dialogs.answer_print([](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Not even root may create a file there.
            printer.setOutputFileName("/proc/kvilo/printed.pdf");
        });
        t.click("print_btn");
        t.wait_for_output();
        QCOMPARE(t.status(), "Грешка при печат.");
        const ShownBox refused{ShownBox::Error, "Печат", "Принтерът не прие листовете."};
        QCOMPARE(t.dialogs.boxes, std::vector<ShownBox>{refused});
    }
};

QTEST_MAIN(PrintWorksheetTest)
#include "print_worksheet_test.moc"
