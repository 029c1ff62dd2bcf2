/*
 * Builds PDF documents in memory, writes them to a temporary folder and has outside tools read
 * them back, so structure, text, fonts and drawn pixels are judged by readers other than the
 * writer. Most of the tests start from sample(), a fixed document of two pages. The path through a
 * Document is the same throughout: use_font gives a number, glyphs turns text into glyphs for that
 * number, show_glyphs puts them on the current page, and finish returns the bytes.
 */
#include "pdf/document.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/fonts.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"

namespace kvilo::pdf {
namespace {

using kvilo::testing::run_command;
using kvilo::testing::TempDir;

// A4 in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.276 and 297 mm / 25.4 * 72 = 841.89.
inline constexpr double A4_W = 595.276;
inline constexpr double A4_H = 841.89;

// The characters a worksheet sets beyond letters and digits, and the Bulgarian alphabet: more
// than a hundred distinct characters, so the map back to text needs more than one block.
inline constexpr const char* SPECIAL = "– — „кавички“ • → ↔ □ № ѝ";
inline constexpr const char* ALPHABET =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ абвгдежзийклмнопрстуфхцчшщъьюя 0123456789 ABCXYZ abcxyz";

// Loaded on the first call and shared from then on, so documents built later use the same Font
// object.
std::shared_ptr<const Font> sans() {
    static const auto font = std::make_shared<const Font>(kvilo::testing::DEJAVU_SANS.string());
    return font;
}

std::shared_ptr<const Font> sans_bold() {
    static const auto font =
        std::make_shared<const Font>(kvilo::testing::DEJAVU_SANS_BOLD.string());
    return font;
}

// Two pages: text in both fonts, a filled box and a line.
Document sample() {
    // Both pages get the same content. That lets the text test expect one string for each page,
    // and the font test see that a font used on two pages is still embedded once.
    Document document(A4_W, A4_H);
    const int regular = document.use_font(sans());
    const int bold = document.use_font(sans_bold());
    for (int page = 0; page < 2; ++page) {
        ContentStream& content = document.page();
        content.rg(0.2, 0.4, 0.6);
        content.show_glyphs(bold, 16, 56.693, 780, document.glyphs(bold, "Задача 1"));
        content.show_glyphs(regular, 12, 56.693, 700, document.glyphs(regular, SPECIAL));
        content.show_glyphs(regular, 9, 56.693, 650, document.glyphs(regular, ALPHABET));
        // 56.693 points are 2 cm and 538.583 are 19 cm, so the box starts at the left margin and
        // the line below it runs from margin to margin.
        content.re(56.693, 400, 200, 50);
        content.f();
        content.w(0.5);
        content.m(56.693, 300);
        content.l(538.583, 300);
        content.S();
        document.end_page();
    }
    return document;
}

// GoogleTest makes a new fixture for each test, so each has its own folder and its file numbers
// start at 0.
class DocumentTest : public ::testing::Test {
  protected:
    std::filesystem::path write(const Document& document) {
        const auto path = dir_ / ("doc" + std::to_string(files_++) + ".pdf");
        // Binary mode keeps the bytes as they are; the cross-reference table holds byte offsets,
        // which a changed line ending would shift. The stream is a temporary, closed at the end of
        // this statement, so the file is complete before a tool opens it.
        std::ofstream(path, std::ios::binary) << document.finish();
        return path;
    }

    TempDir dir_;
    int files_ = 0;
};

TEST_F(DocumentTest, QpdfFindsNoFaultInStructureCrossReferenceOrStreams) {
    const auto pdf = write(sample());
    // Warnings may go to the error stream, so 2>&1 brings them into the captured text; otherwise
    // the search for WARNING could miss them.
    const std::string check = run_command("qpdf --check '" + pdf.string() + "' 2>&1");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
    // Every offset in the cross-reference table points at its object.
    const std::string xref = run_command("qpdf --show-xref '" + pdf.string() + "' 2>&1");
    EXPECT_EQ(xref.find("WARNING"), std::string::npos) << xref;
    EXPECT_EQ(kvilo::testing::read_info(pdf).at("Pages"), "2");
}

TEST_F(DocumentTest, TextExtractsExactlyOnEveryPage) {
    const auto pages = kvilo::testing::read_words(write(sample()));
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        // The three texts of a page come back in drawing order with a space between them.
        EXPECT_EQ(page.text(), std::string("Задача 1 ") + SPECIAL + " " + ALPHABET);
    }
}

TEST_F(DocumentTest, EmbedsEachFontOnceAsASubsetWithItsMapToText) {
    const auto fonts = kvilo::testing::read_fonts(write(sample()));
    ASSERT_EQ(fonts.size(), 2u);
    for (const auto& font : fonts) {
        EXPECT_EQ(font.type, "CID TrueType") << font.name;
        EXPECT_TRUE(font.embedded && font.subset && font.unicode) << font.name;
        // An embedded subset's name starts with a tag of six letters and a plus sign, which puts
        // the plus at index 6.
        EXPECT_EQ(font.name.find('+'), 6u) << font.name;
    }
    EXPECT_TRUE(fonts[0].name.ends_with("+DejaVuSans"));
    EXPECT_TRUE(fonts[1].name.ends_with("+DejaVuSans-Bold"));
}

// Three widths must agree: the word's box read back from the PDF, the sum of advances from the
// test helper, and Font::width. Each text is a single word, so one box spans it all. "AVAWTo" has
// pairs that kerning would pull together, and its width must still be the plain sum. The box gets
// a wider tolerance because it has passed through the file and a reader.
TEST_F(DocumentTest, TextSpansTheSumOfItsAdvances) {
    struct Case {
        const char* text;
        double size;
    };
    for (const Case& c :
         {Case{"Ш", 40}, Case{"„ябълка“", 12.5}, Case{"AVAWTo", 14}, Case{"приближава", 9}}) {
        Document document(A4_W, A4_H);
        const int font = document.use_font(sans());
        document.page().show_glyphs(font, c.size, 100, 500, document.glyphs(font, c.text));
        document.end_page();
        const auto pages = kvilo::testing::read_words(write(document));
        ASSERT_EQ(pages.at(0).words.size(), 1u) << c.text;
        const auto& word = pages[0].words[0];
        const double advances =
            kvilo::testing::advance_width(kvilo::testing::DEJAVU_SANS, c.size, c.text);
        EXPECT_NEAR(word.x_min, 100, 0.01) << c.text;
        EXPECT_NEAR(word.x_max - word.x_min, advances, 0.01) << c.text;
        EXPECT_NEAR(sans()->width(c.text, c.size), advances, 1e-9) << c.text;
    }
}

// A character the font has no glyph for: the box of the missing glyph is drawn, the text extracts
// with U+FFFD in its place and never as another character, and the document names the character
// once, with the page where it comes first.
TEST_F(DocumentTest, CharactersWithoutAGlyphExtractAsTheReplacementCharacterAndAreNamed) {
    struct Case {
        const char* name;
        std::shared_ptr<const Font> font;
        std::vector<std::string> pages;  // the text of each page
        std::string extracted;           // the text of the last page, as pdftotext reads it
        std::vector<std::pair<char32_t, int>> missing;
    };
    const auto latin = std::make_shared<const Font>(kvilo::testing::latin_only_font().string());
    // The two Chinese characters share the missing glyph and must still be named apart. "\x01" and
    // "b" are separate literals because a hex escape takes in all hex digits that follow, b
    // included. In the Latin-only case page 1 has its glyphs, so the four Cyrillic letters are
    // first missing on page 2.
    for (const Case& c : {
             Case{"TwoCjkCharactersStayApart",
                  sans(),
                  {"王 李 Ан"},
                  "� � Ан",
                  {{U'王', 1}, {U'李', 1}}},
             Case{"ControlCharacter", sans(), {"\x01" "b"}, "�b", {{U'\x01', 1}}},
             Case{"LatinOnlyFont",
                  latin,
                  {"Ivan", "Иван Ivan"},
                  "���� Ivan",
                  {{U'И', 2}, {U'в', 2}, {U'а', 2}, {U'н', 2}}},
         }) {
        Document document(A4_W, A4_H);
        const int font = document.use_font(c.font);
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            // Pages are ended between texts, not after the last one, so finish() is also tested
            // with a page still open.
            if (page > 0) {
                document.end_page();
            }
            document.page().show_glyphs(font, 40, 100, 500, document.glyphs(font, c.pages[page]));
        }
        const auto pdf = write(document);
        EXPECT_EQ(kvilo::testing::read_words(pdf).back().text(), c.extracted) << c.name;
        // Copied into pairs, which can be compared with the expected list in one step, order
        // included.
        std::vector<std::pair<char32_t, int>> missing;
        for (const auto& m : document.missing_characters()) {
            missing.emplace_back(m.code_point, m.page);
        }
        EXPECT_EQ(missing, c.missing) << c.name;
        // The box: ink where the first missing character stands, though it has no glyph.
        const auto page = kvilo::testing::render_page(pdf, static_cast<int>(c.pages.size()), 72);
        // Samples 20 by 30 points from the text's origin at (100, 500). The last page of each case
        // begins with a missing character, so the ink found there belongs to its box.
        int inked = 0;
        for (double x = 100; x < 120; x += 1) {
            for (double y = 500; y < 530; y += 1) {
                inked += page.at(x, y) != Color{255, 255, 255} ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 10) << c.name;
    }
}

TEST_F(DocumentTest, SameDrawingGivesTheSameBytes) {
    // The two documents are built separately, so the bytes may not depend on the time, a random
    // identifier or an address in memory.
    EXPECT_EQ(sample().finish(), sample().finish());
}

TEST_F(DocumentTest, AnEmptyDocumentStillHasAPage) {
    // page() is never called here; finish() has to supply the one page itself.
    const Document document(A4_W, A4_H);
    EXPECT_EQ(kvilo::testing::read_info(write(document)).at("Pages"), "1");
}

}  // namespace
}  // namespace kvilo::pdf
