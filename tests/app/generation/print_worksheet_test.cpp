// Printing from the tab "Генериране": the pages go through Qt's print path to a real printer queue
// (a CUPS scheduler of the test's own with the CUPS-PDF back end; where none can run, Qt's own PDF
// printer), and what comes out is read back with poppler and compared with the saved worksheet.

#include <pwd.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QShortcut>
#include <QSpinBox>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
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
// with one queue on the CUPS-PDF back end. It runs only as root (the back end writes as the
// job's user) and where CUPS and CUPS-PDF are installed; it is stopped with the object.
class CupsPdfQueue {
  public:
    static constexpr const char* NAME = "kvilo-test-pdf";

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
        QProcess lpadmin;
        lpadmin.start(LPADMIN, {"-h", QString::fromStdString(socket.string()), "-p", NAME, "-E",
                                "-v", "cups-pdf:/", "-P", PDF_PPD});
        running = lpadmin.waitForFinished(CUPS_START_MS) && lpadmin.exitCode() == 0;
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
