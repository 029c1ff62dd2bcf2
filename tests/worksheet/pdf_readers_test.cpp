// The worksheet read by the programs teachers and printers use: each must take it without an
// error or a warning.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "support/case_names.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
using testing::run_command;

// One external program and the shell command that runs it on a worksheet. The name only labels the
// case in the test report.
struct ReaderCase {
    const char* name;
    const char* command;  // {} stands for the PDF; stderr is merged into what is checked
};

// Lines a reader prints about itself, whatever file it reads.
bool about_the_reader(const std::string& line) {
    // The first and the last two texts must match the whole line, because they contain "warning"
    // or "error" and would otherwise count as complaints. If a reader words them differently, the
    // test fails. For "page " the start of the line is enough.
    return line == "warning: ICC support is not available" || line.starts_with("page ") ||
           line == "No syntax or stream encoding errors found; the file may still contain" ||
           line == "errors that qpdf cannot detect";
}

class PdfReadersTest : public ::testing::TestWithParam<ReaderCase> {
  protected:
    // Both PDFs are built once and shared by all reader cases, so a case may only read them. They
    // differ in levels, in having a key, and in seed, one of which is negative.
    static void SetUpTestSuite() {
        dir_ = new testing::TempDir;
        build_pdf(*dir_ / "both.pdf", DEFAULT_TEMPLATE(), "both", true, 42);
        build_pdf(*dir_ / "one.pdf", DEFAULT_TEMPLATE(), "1", false, -3);
    }
    static void TearDownTestSuite() { delete dir_; }

    static inline testing::TempDir* dir_ = nullptr;
};

TEST_P(PdfReadersTest, ReadsTheWorksheetWithoutComplaint) {
    for (const char* file : {"both.pdf", "one.pdf"}) {
        const std::string pdf = "'" + (*dir_ / file).string() + "'";
        // The braces are escaped because they are regex operators. "qpdf --check {}" becomes "qpdf
        // --check '.../both.pdf' 2>&1", where the quotes keep a path with spaces as one argument.
        const std::string command =
            std::regex_replace(GetParam().command, std::regex("\\{\\}"), pdf) + " 2>&1";
        std::string output;
        // A throw ends the case here, so the second PDF is not tried.
        ASSERT_NO_THROW(output = run_command(command)) << command;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            // The search ignores case and matches inside words, so "Errors" counts too.
            const bool complaint = std::regex_search(
                line, std::regex("error|warning|damaged|invalid|repair", std::regex::icase));
            EXPECT_FALSE(complaint && !about_the_reader(line)) << file << ": " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, PdfReadersTest,
    ::testing::Values(ReaderCase{"Qpdf", "qpdf --check {}"},
                      ReaderCase{"PopplerText", "pdftotext {} /dev/null"},
                      ReaderCase{"PopplerRender", "pdftoppm -r 30 -png {} > /dev/null"},
                      ReaderCase{"PopplerFonts", "pdffonts {}"},
                      ReaderCase{"MuPdf", "mutool draw -r 30 -o /dev/null {}"},
                      ReaderCase{"Ghostscript", "gs -q -dNOPAUSE -dBATCH -sDEVICE=nullpage {}"}),
    testing::CaseName());

}  // namespace
}  // namespace kvilo
