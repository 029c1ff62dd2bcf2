/*
 * Each test draws with a PdfCanvas callback on a DocumentCanvas, saves it, and checks what a
 * reader of the finished PDF would see. draw_to_bytes collects the pieces the canvas hands to its
 * writer, and the fixture's draw_to_file puts them in a numbered file for the poppler helpers.
 * These give back words with boxes, fonts, rendered pixels or the info entries, and the tests
 * compare them with positions and colours worked out by hand. Parameterised suites cover text
 * placement, shapes, the state a page starts with and the page count. The last tests look at the
 * bytes, the writer and the report of missing characters.
 */
#include "pages/document_canvas.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages/geometry.hpp"
#include "pdf/font_registry.hpp"
#include "support/case_names.hpp"
#include "support/fonts.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
using testing::TempDir;

using Drawing = std::function<void(PdfCanvas&)>;

// The writer appends to a local string that is declared before the canvas, so it outlives it.
// Nothing reaches the writer until save(), so without that call the result would be empty.
std::string draw_to_bytes(const Drawing& draw) {
    std::string bytes;
    DocumentCanvas canvas([&](std::string_view piece) { bytes += piece; });
    draw(canvas);
    canvas.save();
    return bytes;
}

// The fonts are registered before the first test, since set_font throws on an unknown name. gtest
// runs SetUpTestSuite again for each derived suite, so the same two names are registered
// repeatedly within one process. Inside kvilo, testing:: means the project's own helpers, which is
// why gtest is written ::testing here.
class DocumentCanvasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        register_font("BG", testing::DEJAVU_SANS.string());
        register_font("BG-B", testing::DEJAVU_SANS_BOLD.string());
    }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned. Binary mode keeps line ends as they are, because the offsets
    // inside a PDF count bytes.
    std::filesystem::path draw_to_file(const Drawing& draw) {
        const std::filesystem::path pdf = dir_ / ("drawing" + std::to_string(files_++) + ".pdf");
        std::ofstream(pdf, std::ios::binary) << draw_to_bytes(draw);
        return pdf;
    }

    TempDir dir_;
    // Numbers the files so that a second drawing in one test does not overwrite the first:
    // drawing0.pdf, then drawing1.pdf. gtest builds a new fixture for each test, so the count
    // starts again at 0.
    int files_ = 0;
};

// Text placement, read back from the PDF.

enum class Align { LEFT, RIGHT, CENTRE };

// One string to place: font is a name registered by the fixture, size is in points, and align
// picks the draw call and the side of the anchor the text should lie on.
struct TextCase {
    const char* name;
    Align align;
    const char* font;
    double size;
    const char* text;
};

class TextPlacementTest : public DocumentCanvasTest,
                          public ::testing::WithParamInterface<TextCase> {};

// The expected span comes from the font file's own advances, not from the canvas, so kerning or a
// wrong width table would show as a shifted edge.
TEST_P(TextPlacementTest, SpansTheSumOfAdvancesFromTheAnchorAndExtractsExactly) {
    const TextCase& c = GetParam();
    constexpr double X = 297.5;
    constexpr double Y = 612.25;
    const std::filesystem::path pdf = draw_to_file([&](PdfCanvas& canvas) {
        canvas.set_font(c.font, c.size);
        switch (c.align) {
            case Align::LEFT:
                canvas.draw_string(X, Y, c.text);
                break;
            case Align::RIGHT:
                canvas.draw_right_string(X, Y, c.text);
                break;
            case Align::CENTRE:
                canvas.draw_centred_string(X, Y, c.text);
                break;
        }
    });

    // The file measured here must be the one registered under the case's font name. Every name but
    // BG is measured as the bold face, so a case with a third font needs a branch of its own.
    const auto file =
        std::string(c.font) == "BG" ? testing::DEJAVU_SANS : testing::DEJAVU_SANS_BOLD;
    const double width = testing::advance_width(file, c.size, c.text);
    // The part of the width that lies left of the anchor. For a width of 100, right-aligned text
    // starts at 297.5 - 100 = 197.5 and centred text at 297.5 - 50 = 247.5.
    const double share_left = c.align == Align::LEFT ? 0.0 : c.align == Align::RIGHT ? 1.0 : 0.5;
    const double left = X - share_left * width;

    const std::vector<testing::PdfPageWords> pages = testing::read_words(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const testing::PdfPageWords& page = pages[0];
    // Stops the test here, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(page.words.empty());
    EXPECT_EQ(page.text(), c.text);
    EXPECT_NEAR(page.words.front().x_min, left, 0.5);
    EXPECT_NEAR(page.words.back().x_max, left + width, 0.5);
    // The baseline, counted from the top as poppler does, lies within the words' boxes.
    const double baseline_from_top = page.height - Y;
    EXPECT_LT(page.words.front().y_min, baseline_from_top);
    EXPECT_GT(page.words.front().y_max, baseline_from_top);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextPlacementTest,
    ::testing::Values(TextCase{"LeftCyrillic", Align::LEFT, "BG", 12, "Здравей, свят"},
                      TextCase{"RightCyrillic", Align::RIGHT, "BG", 12, "Дясно подравнен текст"},
                      TextCase{"CentredBold", Align::CENTRE, "BG-B", 16, "Център"},
                      TextCase{"LeftPunctuation", Align::LEFT, "BG", 10.5, "– — „кавички“ • → ↔ □"},
                      TextCase{"RightPunctuationBold", Align::RIGHT, "BG-B", 20, "„Ъ“ → □ — •"},
                      TextCase{"CentredAlphabet", Align::CENTRE, "BG", 9,
                               "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ абвгдежзийклмнопрстуфхцчшщъьюя ѝ"},
                      // Pairs a kerning layout would pull together.
                      TextCase{"RightUnkernedPairs", Align::RIGHT, "BG", 14, "AVAW To Ту ГА"}),
    testing::CaseName());

// Fonts.

TEST_F(DocumentCanvasTest, EmbedsEveryFontAsASubsetWithUnicodeMap) {
    // Both fonts must draw something, as the test expects both families in the finished file.
    const std::filesystem::path pdf = draw_to_file([](PdfCanvas& canvas) {
        canvas.set_font("BG", 12);
        canvas.draw_string(100, 700, "Обикновен – текст");
        canvas.set_font("BG-B", 12);
        canvas.draw_string(100, 650, "Удебелен → текст");
    });

    const std::vector<testing::PdfFont> fonts = testing::read_fonts(pdf);
    ASSERT_FALSE(fonts.empty());
    // A set, so a font split over several subsets still counts as one family.
    std::set<std::string> families;
    for (const testing::PdfFont& font : fonts) {
        SCOPED_TRACE(font.name);
        EXPECT_TRUE(font.embedded);
        EXPECT_TRUE(font.subset);
        EXPECT_TRUE(font.unicode);
        const auto plus = font.name.find('+');
        // An assertion that ends the test: had find() returned npos, plus + 1 would wrap to 0 and
        // the untagged name would pass as a family. With "ABCDEF+DejaVuSans" plus is 6 and the
        // family starts at index 7.
        ASSERT_EQ(plus, 6u);  // the six-letter subset tag
        families.insert(font.name.substr(plus + 1));
    }
    EXPECT_EQ(families, (std::set<std::string>{"DejaVuSans", "DejaVuSans-Bold"}));
}

TEST_F(DocumentCanvasTest, RejectsAFontNameThatIsNotRegistered) {
    // The canvas is never saved, so the error has to come from set_font itself and not from a
    // later step.
    DocumentCanvas canvas([](std::string_view) {});
    EXPECT_THROW(canvas.set_font("NO-SUCH-FONT", 12), std::logic_error);
}

// Shapes and lines, read back as pixels.

constexpr Color RED = rgb("#FF0000");
constexpr Color BLUE = rgb("#0000FF");
constexpr Color GREEN = rgb("#00A000");
constexpr Color WHITE = rgb("#FFFFFF");

// Allows 40 steps per channel for blending at edges: 215 passes for 255, 214 does not. The colours
// used here differ from one another by at least 160 in some channel, so none can pass for another.
// The channels are taken as int so that the difference can be negative.
bool close_to(Color actual, Color expected) {
    const auto near = [](int a, int b) { return a - b <= 40 && b - a <= 40; };
    return near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b);
}

std::string describe(Color c) {
    return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A point in the same coordinates the shape is drawn in, counted in points from the lower-left
// corner of the page, and the colour expected there.
struct Sample {
    double x;
    double y;
    Color expected;
};

struct ShapeCase {
    const char* name;
    Drawing draw;
    std::vector<Sample> samples;
};

// Every shape is drawn with red fill, blue stroke and a 6 pt line; a 200 × 100 box with its
// lower-left corner at (100, 100) and corner radius 30. Samples: the centre, 1.5 pt inside the
// middle of the left edge, and 1.5 pt inside the lower-left corner.
ShapeCase box_case(const char* name, bool round, bool stroke, bool fill, Color centre, Color edge,
                   Color corner) {
    // The lambda captures by copy because it runs long after this function has returned. The 6 pt
    // stroke is centred on the edge x = 100 and covers 97 to 103, so 101.5 falls in its inner
    // half. With round corners the arc's centre is (130, 130), and (101.5, 101.5) is about 40.3
    // away, beyond the stroke's outer radius of 33, so it stays paper.
    return {name,
            [=](PdfCanvas& canvas) {
                canvas.set_fill_color(RED);
                canvas.set_stroke_color(BLUE);
                canvas.set_line_width(6);
                if (round) {
                    canvas.round_rect(100, 100, 200, 100, 30, stroke, fill);
                } else {
                    canvas.rect(100, 100, 200, 100, stroke, fill);
                }
                // A later stroke paints only its own path.
                canvas.line(400, 700, 500, 700);
            },
            {{200, 150, centre}, {101.5, 150, edge}, {101.5, 101.5, corner}}};
}

class ShapeTest : public DocumentCanvasTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, PaintsWhereAndHowItWasAsked) {
    const ShapeCase& c = GetParam();
    const testing::RenderedPage page = testing::render_page(draw_to_file(c.draw), 1, 144);
    // The checks are expectations, not assertions, so one run reports each sample that is off.
    for (const Sample& s : c.samples) {
        const Color actual = page.at(s.x, s.y);
        EXPECT_TRUE(close_to(actual, s.expected))
            << "at (" << s.x << ", " << s.y << "): " << describe(actual) << ", expected "
            << describe(s.expected);
    }
}

// The last three arguments of box_case are the colours at the centre, the edge and the corner.
// RectNeither leans on the line that box_case draws afterwards: a rectangle path left pending
// would be stroked with it and turn the edge blue.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(box_case("RectFilled", false, false, true, RED, RED, RED),
                      box_case("RectStroked", false, true, false, WHITE, BLUE, BLUE),
                      box_case("RectFilledAndStroked", false, true, true, RED, BLUE, BLUE),
                      box_case("RectNeither", false, false, false, WHITE, WHITE, WHITE),
                      box_case("RoundRectFilled", true, false, true, RED, RED, WHITE),
                      box_case("RoundRectStroked", true, true, false, WHITE, BLUE, WHITE),
                      // The corner is a quarter circle: its stroke passes 45° round the arc, and
                      // the filled corner stays clear just outside it.
                      ShapeCase{"RoundRectCornerArc",
                                [](PdfCanvas& canvas) {
                                    // The lower-left arc has its centre at (130, 130), so its 45°
                                    // point is 130 - 30 × 0.7071 = 108.79. The point (105.5,
                                    // 105.5) is about 34.6 from the centre, outside the stroke's
                                    // 31, and (112, 112) is about 25.5 from it, inside the
                                    // stroke's 29. The samples near (300, 200) mirror this about
                                    // the centre (270, 170).
                                    canvas.set_stroke_color(BLUE);
                                    canvas.set_fill_color(RED);
                                    canvas.set_line_width(2);
                                    canvas.round_rect(100, 100, 200, 100, 30, true, true);
                                },
                                {{108.79, 108.79, BLUE},
                                 {105.5, 105.5, WHITE},
                                 {112, 112, RED},
                                 {291.21, 191.21, BLUE},
                                 {294.5, 194.5, WHITE}}},
                      box_case("RoundRectFilledAndStroked", true, true, true, RED, BLUE, WHITE),
                      ShapeCase{"Line",
                                [](PdfCanvas& canvas) {
                                    // A 4 pt line at y = 500 covers 498 to 502, so 503 is paper,
                                    // and x = 90 lies well before the line's start.
                                    canvas.set_stroke_color(GREEN);
                                    canvas.set_line_width(4);
                                    canvas.line(100, 500, 400, 500);
                                },
                                {{250, 500, GREEN}, {250, 503, WHITE}, {90, 500, WHITE}}},
                      ShapeCase{"TextInFillColour",
                                [](PdfCanvas& canvas) {
                                    // The full block at 60 pt gives a solid area around the sample
                                    // point. The red stroke colour would show there if text took
                                    // it instead of the fill colour.
                                    canvas.set_font("BG-B", 60);
                                    canvas.set_fill_color(BLUE);
                                    canvas.set_stroke_color(RED);
                                    canvas.draw_string(100, 300, "█");
                                },
                                {{115, 320, BLUE}}}),
    testing::CaseName());

// Pages.

class DefaultStateTest : public DocumentCanvasTest, public ::testing::WithParamInterface<bool> {};

// With true, the first page changes font, colours and line width, and the second page is probed;
// with false, the first page is probed untouched. Both must look the same, so show_page has to
// bring back the defaults.
TEST_P(DefaultStateTest, PageStartsWithBlackFillAndStrokeOnePointLineAndNoFont) {
    const bool after_changed_page = GetParam();
    const int probe_page = after_changed_page ? 2 : 1;
    const std::filesystem::path pdf = draw_to_file([&](PdfCanvas& canvas) {
        if (after_changed_page) {
            canvas.set_font("BG", 12);
            canvas.set_fill_color(RED);
            canvas.set_stroke_color(BLUE);
            canvas.set_line_width(12);
            canvas.draw_string(100, 700, "Първа страница");
            canvas.show_page();
        }
        // The font is forgotten too. The refused text must leave the canvas usable, as the square
        // and the line below are still expected on this page.
        EXPECT_THROW(canvas.draw_string(100, 700, "Без шрифт"), std::logic_error);
        canvas.rect(100, 100, 100, 100, false, true);
        canvas.line(100, 400, 500, 400);
    });

    const testing::RenderedPage page = testing::render_page(pdf, probe_page, 144);
    const Color black = rgb("#000000");
    // The middle of the filled square, and below it the middle of the line. A 12 pt width carried
    // over from the first page would cover 394 to 406 and reach the two paper samples.
    EXPECT_TRUE(close_to(page.at(150, 150), black)) << describe(page.at(150, 150));
    EXPECT_TRUE(close_to(page.at(300, 400), black)) << describe(page.at(300, 400));
    // 2 pt beside the centre of a 1 pt line is paper.
    EXPECT_TRUE(close_to(page.at(300, 402), WHITE)) << describe(page.at(300, 402));
    EXPECT_TRUE(close_to(page.at(300, 398), WHITE)) << describe(page.at(300, 398));
}

INSTANTIATE_TEST_SUITE_P(Pages, DefaultStateTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterShowPage" : "FirstPage");
                         });

// last_page_shown tells whether show_page also follows the last drawn page; the pages before it
// are always shown.
struct PageCountCase {
    const char* name;
    int drawn_pages;
    bool last_page_shown;
    int expected_pages;
};

class PageCountTest : public DocumentCanvasTest,
                      public ::testing::WithParamInterface<PageCountCase> {};

// Three pages all shown stay three, so save() adds no blank one. With the last left open there are
// two show_page calls and save() finishes the third. With nothing drawn the document still gets
// one page.
TEST_P(PageCountTest, HasOnePagePerShownOrUnfinishedPage) {
    const PageCountCase& c = GetParam();
    const std::filesystem::path pdf = draw_to_file([&](PdfCanvas& canvas) {
        for (int i = 0; i < c.drawn_pages; ++i) {
            canvas.rect(100, 100 + i, 50, 50, true, false);
            if (i + 1 < c.drawn_pages || c.last_page_shown) {
                canvas.show_page();
            }
        }
    });
    EXPECT_EQ(testing::read_info(pdf).at("Pages"), std::to_string(c.expected_pages));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageCountTest,
                         ::testing::Values(PageCountCase{"ThreeShown", 3, true, 3},
                                           PageCountCase{"LastLeftOpen", 3, false, 3},
                                           PageCountCase{"NothingDrawn", 0, false, 1}),
                         testing::CaseName());

// The document.

void sample_worksheet(PdfCanvas& canvas) {
    // Font and colour are set anew on each page because show_page drops them; the heading is
    // therefore drawn in the default black, before the fill colour changes.
    for (int page = 0; page < 3; ++page) {
        canvas.set_font("BG-B", 16);
        canvas.draw_centred_string(PAGE_W / 2, PAGE_H - MARGIN,
                                   "Упражнение " + std::to_string(page));
        canvas.set_font("BG", 12);
        canvas.set_fill_color(rgb("#336699"));
        canvas.draw_string(MARGIN, 600, "„ябълка“ – круша → □");
        canvas.draw_right_string(PAGE_W - MARGIN, 600, "№ 1");
        canvas.round_rect(MARGIN, 400, 200, 50, 8, true, true);
        canvas.line(MARGIN, 300, PAGE_W - MARGIN, 300);
        canvas.show_page();
    }
}

TEST_F(DocumentCanvasTest, SameDrawingGivesTheSameBytes) {
    // Two separate canvases in one process: a timestamp, a random identifier or a counter kept
    // between documents would make the bytes differ.
    const std::string first = draw_to_bytes(sample_worksheet);
    const std::string second = draw_to_bytes(sample_worksheet);
    EXPECT_EQ(first, second);
    // Shows that the comparison can fail, which it could not if every drawing gave, say, an empty
    // string.
    EXPECT_NE(first, draw_to_bytes([](PdfCanvas& canvas) { canvas.line(0, 0, 1, 1); }));
}

TEST_F(DocumentCanvasTest, CarriesNoDatesAndNoDescriptiveMetadata) {
    const std::map<std::string, std::string> info =
        testing::read_info(draw_to_file(sample_worksheet));
    for (const char* key : {"Title", "Author", "Subject", "Keywords", "Creator", "Producer",
                            "CreationDate", "ModDate"}) {
        // The message is built only when the check fails, that is when the key is present;
        // otherwise info.at(key) would throw.
        EXPECT_FALSE(info.contains(key)) << key << ": " << info.at(key);
    }
}

TEST_F(DocumentCanvasTest, HandsTheDocumentToTheWriterInPiecesOnlyOnSave) {
    std::vector<std::string> writes;
    // Each piece is copied into a string, because a string_view does not keep its characters
    // alive.
    DocumentCanvas canvas([&](std::string_view piece) { writes.emplace_back(piece); });
    sample_worksheet(canvas);
    EXPECT_TRUE(writes.empty());
    canvas.save();
    ASSERT_FALSE(writes.empty());
    std::string whole;
    for (const auto& piece : writes) {
        whole += piece;
    }
    // The header and the end marker show that the joined pieces are in order and form the whole
    // file; the comparison below checks the bytes between.
    EXPECT_TRUE(whole.starts_with("%PDF-"));
    EXPECT_TRUE(whole.ends_with("%%EOF\n"));
    EXPECT_EQ(whole, draw_to_bytes(sample_worksheet));
}

// A class set's pupils are reported each by itself: what a part lacks is named again for the
// next, as its own pages number it.
TEST_F(DocumentCanvasTest, ReportsTheCharactersEachPartLacksNumberedAsItsPages) {
    // Page 1 has nothing missing, while pages 2 and 3 lack the same character. The part gets one
    // warning, with the first page where it occurs.
    DocumentCanvas canvas([](std::string_view) {});
    for (int page = 0; page < 3; ++page) {
        canvas.set_font("BG", 12);
        canvas.draw_string(100, 700, page == 0 ? "Ана" : "王 Ли");
        canvas.show_page();
    }
    FitWarnings first;
    // The second argument is the document page the part begins on and the third is the number
    // printed on that page. Page 2 is reported as 2 - 1 + 1 = 2; in the later call page 4 becomes
    // 4 - 4 + 7 = 7.
    canvas.report_missing_characters(first, 1, 1);
    EXPECT_EQ(first,
              FitWarnings{"Стр. 2: шрифтът няма знака „王“ (U+738B); на мястото му е квадратче"});
    canvas.set_font("BG", 12);
    canvas.draw_string(100, 700, "王");
    canvas.show_page();
    FitWarnings second;
    // The part that begins on the fourth page numbers it 7.
    canvas.report_missing_characters(second, 4, 7);
    EXPECT_EQ(second,
              FitWarnings{"Стр. 7: шрифтът няма знака „王“ (U+738B); на мястото му е квадратче"});
}

}  // namespace
}  // namespace kvilo
