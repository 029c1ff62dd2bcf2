#include "worksheet/build_pdf.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "generator/errors.hpp"
#include "pages/document_canvas.hpp"
#include "pages/geometry.hpp"
#include "pages/recorded_canvas.hpp"
#include "support/poppler.hpp"
#include "support/recording_canvas.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/template_text.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;
using testing::default_with;
using ::testing::HasSubstr;
using testing::level2_shortfall;
using testing::read_bytes;
using testing::TempDir;

// A search that finds no font anywhere.
FontSearch no_fonts(const TempDir& dir) {
    return {dir.path().string(), dir.path().string(), {}};
}

TEST(BuildPdf, PageCountsForEveryChoice) {
    struct Case {
        std::string which;
        bool key;
        int pages;
    };
    TempDir dir;
    for (const auto& c : {Case{"1", true, 9}, Case{"2", false, 8}, Case{"both", true, 17},
                          Case{"both", false, 16}, Case{"", true, 17}, Case{"3", false, 16}}) {
        const auto out = dir / "out.pdf";
        EXPECT_EQ(build_pdf(out, DEFAULT_TEMPLATE(), c.which, c.key, 42).pages, c.pages) << c.which;
        EXPECT_EQ(testing::read_info(out).at("Pages"), std::to_string(c.pages)) << c.which;
    }
}

TEST(RenderPdf, GivesTheBytesThatSavingWrites) {
    TempDir dir;
    for (const auto& which : {"1", "both"}) {
        const RenderedPdf pdf = render_pdf(DEFAULT_TEMPLATE(), which, true, -7);
        const auto out = dir / "out.pdf";
        EXPECT_EQ(build_pdf(out, DEFAULT_TEMPLATE(), which, true, -7).pages, pdf.pages);
        EXPECT_EQ(read_bytes(out), pdf.bytes) << which;
        EXPECT_EQ(testing::read_info(out).at("Pages"), std::to_string(pdf.pages));
    }
}

TEST(RenderPdf, RecordedWorksheetReplaysIntoTheSameBytes) {
    for (const auto& which : {"1", "both"}) {
        const RenderedPdf direct = render_pdf(DEFAULT_TEMPLATE(), which, true, 7);
        PreparedWorksheet worksheet =
            prepare_worksheet(DEFAULT_TEMPLATE(), which, true, 7, FontSearch::from_environment());
        RecordedCanvas recording;
        draw_worksheet(recording, DEFAULT_TEMPLATE(), worksheet);
        std::string replayed;
        DocumentCanvas canvas([&replayed](std::string_view piece) { replayed += piece; });
        replay(recording, canvas);
        EXPECT_EQ(static_cast<int>(recording.pages().size()), direct.pages) << which;
        EXPECT_EQ(replayed, direct.bytes) << which;
    }
}

class BuiltInWorksheet : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        pdf_ = *dir_ / "both.pdf";
        build_pdf(pdf_, DEFAULT_TEMPLATE(), "both", true, 42);
        pages_ = testing::read_words(pdf_);
    }
    static void TearDownTestSuite() { delete dir_; }

    static TempDir* dir_;
    static fs::path pdf_;
    static std::vector<testing::PdfPageWords> pages_;
};

TempDir* BuiltInWorksheet::dir_ = nullptr;
fs::path BuiltInWorksheet::pdf_;
std::vector<testing::PdfPageWords> BuiltInWorksheet::pages_;

TEST_F(BuiltInWorksheet, EveryPageIsNumberedAndTheKeyComesLast) {
    ASSERT_EQ(pages_.size(), 17u);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        EXPECT_THAT(pages_[i].text(), HasSubstr("Стр. " + std::to_string(i + 1) + "/17"));
    }
    EXPECT_THAT(pages_[16].text(), HasSubstr("Ключ (за учителя)"));
}

TEST_F(BuiltInWorksheet, FontsAreEmbeddedAsSubsets) {
    const auto fonts = testing::read_fonts(pdf_);
    ASSERT_FALSE(fonts.empty());
    for (const auto& font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name;
        EXPECT_TRUE(font.subset) << font.name;
        EXPECT_THAT(font.name, HasSubstr("DejaVuSans"));
    }
}

TEST_F(BuiltInWorksheet, HasNoDocumentInformationButThePinnedDate) {
    const auto info = testing::read_info(pdf_);
    for (const char* key : {"Title", "Author", "Subject", "Keywords"}) {
        EXPECT_EQ(info.count(key), 0u) << key;
    }
}

// A seed whose level-1 verb page shows the sentence with „Роза“, so every special character
// the pages draw is on the sheet.
std::int64_t seed_with_quotes() {
    for (std::int64_t seed = 0;; ++seed) {
        auto prepared = prepare_worksheet(DEFAULT_TEMPLATE(), "both", true, seed,
                                          FontSearch::from_environment());
        for (const auto& pair : prepared.plan.pages[7].data[0]) {
            if (pair[0] == "живееше")
                return seed;
        }
    }
}

TEST(BuildPdf, SpecialCharactersExtractBack) {
    TempDir dir;
    build_pdf(dir / "x.pdf", DEFAULT_TEMPLATE(), "both", true, seed_with_quotes());
    std::string all;
    for (const auto& page : testing::read_words(dir / "x.pdf"))
        all += page.text() + "\n";
    for (const char* ch : {"–", "—", "„", "“", "•", "→", "↔", "□"}) {
        EXPECT_THAT(all, HasSubstr(ch)) << ch;
    }
    EXPECT_THAT(all, HasSubstr("„Роза“"));
}

// The key page reads row by row: every line starts at 2 cm or at 11.1 cm on a row 0.45 cm below
// the one before, the first row's baseline at 26.6 cm; a long line takes further rows of its
// column, and the other column takes the next lines until the two are level again.
TEST_F(BuiltInWorksheet, KeyLinesAlternateBetweenTwoColumns) {
    auto prepared =
        prepare_worksheet(DEFAULT_TEMPLATE(), "both", true, 42, FontSearch::from_environment());
    const auto& lines = prepared.plan.key_lines;
    ASSERT_EQ(lines.size(), 72u);
    const auto& key = pages_[16];
    // The first word of every key line is "[Ниво"; take them in order from top to bottom.
    std::vector<testing::PdfWord> starts;
    for (const auto& w : key.words) {
        if (w.text == "[Ниво")
            starts.push_back(w);
    }
    ASSERT_EQ(starts.size(), 72u);
    std::vector<double> lowest_row(2, 0);
    for (const auto& start : starts) {
        const bool left = std::abs(start.x_min - cm(2)) < 0.5;
        EXPECT_TRUE(left || std::abs(start.x_min - cm(11.1)) < 0.5) << start.x_min;
        const double rows = (start.y_min - starts[0].y_min) / cm(0.45);
        EXPECT_NEAR(rows, std::round(rows), 0.3 / cm(0.45)) << start.y_min;
        lowest_row[left ? 0 : 1] = std::max(lowest_row[left ? 0 : 1], std::round(rows));
    }
    // Balanced: the columns end within the rows of one broken line of each other.
    EXPECT_LE(std::abs(lowest_row[0] - lowest_row[1]), 2);
    // The first row's glyphs sit on the 26.6 cm baseline: the tallest letters reach about 10 pt
    // above it and nothing lies below the descenders.
    EXPECT_NEAR(key.height - starts[0].y_max, cm(26.6), 3.0);
    // Each line's first word after the level label stands on the row of a line start, right of
    // it in the same column.
    for (const std::string& line : lines) {
        const auto after_label = line.find("] ") + 2;
        const std::string first_word =
            line.substr(after_label, line.find(' ', after_label) - after_label);
        const bool found = std::any_of(key.words.begin(), key.words.end(), [&](const auto& w) {
            return w.text == first_word &&
                   std::any_of(starts.begin(), starts.end(), [&](const auto& s) {
                       return std::abs(w.y_min - s.y_min) < 1 && w.x_min > s.x_min &&
                              (w.x_min < cm(11.1) - 1) == (s.x_min < cm(11.1) - 1);
                   });
        });
        EXPECT_TRUE(found) << line;
    }
}

TEST(BuildPdf, SameInputsSameBytes) {
    TempDir dir;
    build_pdf(dir / "a.pdf", DEFAULT_TEMPLATE(), "both", true, 42);
    build_pdf(dir / "b.pdf", DEFAULT_TEMPLATE(), "both", true, 42);
    build_pdf(dir / "c.pdf", DEFAULT_TEMPLATE(), "both", true, 43);
    EXPECT_EQ(read_bytes(dir / "a.pdf"), read_bytes(dir / "b.pdf"));
    EXPECT_NE(read_bytes(dir / "a.pdf"), read_bytes(dir / "c.pdf"));
}

// FNV-1a over the bytes of a PDF: a short name for the whole file.
std::uint64_t digest(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325;
    for (const char b : bytes)
        h = (h ^ static_cast<unsigned char>(b)) * 0x100000001b3;
    return h;
}

// The optional pools and headings change nothing where a template has none of them: the built-in
// worksheets come out byte for byte as they did before those pools existed, with every choice
// that draws differently. A change to how the pages look changes these on purpose.
TEST(BuildPdf, WithoutTheOptionalPoolsTheBytesAreAsBefore) {
    const auto options = [](std::string level, bool key, std::int64_t seed, auto&& set) {
        WorksheetOptions o{std::move(level), key, seed};
        set(o);
        return o;
    };
    const struct {
        const char* name;
        WorksheetOptions options;
        std::uint64_t digest;
    } cases[] = {
        {"plain, seed 42", options("both", true, 42, [](auto&) {}), 0x8f58487d36f43b21},
        {"solved and compact, seed 2026",
         options("both", true, 2026,
                 [](auto& o) {
                     o.solved = true;
                     o.compact = true;
                 }),
         0xf40d5d8d96960ac4},
        {"classroom, compact and solved, seed 1",
         options("both", true, 1,
                 [](auto& o) {
                     o.classroom = true;
                     o.compact = true;
                     o.solved = true;
                 }),
         0x2c55468cb3e2bc4a},
        {"numbered crossword, seed 42",
         options("both", true, 42, [](auto& o) { o.crossword_numbers = true; }),
         0x7d9961004401828d},
        {"level 2 without the key, seed 1", options("2", false, 1, [](auto&) {}),
         0x83a17133fd81f136},
    };
    for (const auto& c : cases)
        EXPECT_EQ(digest(render_pdf(DEFAULT_TEMPLATE(), c.options).bytes), c.digest) << c.name;
}

// Forty sentences cannot fit the sentence frame even at 8 pt: the page is drawn all the same, and
// the generation names the place.
Json forty_sentences() {
    Json sentences = Json::array();
    for (int i = 0; i < 40; ++i)
        sentences.push_back("Днес в градината цъфти красива __________.");
    return default_with("/level1/filltext/sent", sentences);
}

TEST(BuildPdf, NamesWhatCannotFitEvenAtEightPoint) {
    TempDir dir;
    const auto built = build_pdf(dir / "w.pdf", forty_sentences(), "1", true, 42);
    EXPECT_EQ(built.pages, 9);
    EXPECT_EQ(built.warnings,
              FitWarnings{"Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): изреченията "
                          "не се побират в рамката"});
    EXPECT_EQ(render_pdf(forty_sentences(), "1", true, 42).warnings, built.warnings);
    EXPECT_TRUE(fs::exists(dir / "w.pdf"));
}

TEST(BuildPdf, AWorksheetWhoseTextsAllFitReportsNothing) {
    TempDir dir;
    for (const std::int64_t seed : {1, 42}) {
        EXPECT_TRUE(
            build_pdf(dir / "w.pdf", DEFAULT_TEMPLATE(), "both", true, seed).warnings.empty());
    }
}

// The long answers of this worksheet take more rows than one key page has.
TEST(BuildPdf, AKeyLongerThanAPageGoesOnOnAFurtherPageThatTheCountsInclude) {
    TempDir dir;
    const Json tpl =
        read_template_file(fs::path(KVILO_SOURCE_DIR) / "tests/worksheet/fixtures/long_texts.json");
    const auto out = dir / "w.pdf";
    EXPECT_EQ(build_pdf(out, tpl, "both", true, 42).pages, 18);
    EXPECT_EQ(testing::read_info(out).at("Pages"), "18");
    const auto pages = testing::read_words(out);
    for (const int p : {16, 17}) {
        EXPECT_THAT(pages[p].text(), ::testing::StartsWith("УПРАЖНЕНИЯ ПО БЪЛГАРСКИ ЕЗИК Ключ"));
        EXPECT_THAT(pages[p].text(), ::testing::EndsWith("Стр. " + std::to_string(p + 1) + "/18"));
    }
    EXPECT_THAT(pages[3].text(), ::testing::EndsWith("Стр. 4/18"));
    EXPECT_EQ(build_pdf(out, tpl, "both", false, 42).pages, 16);
}

// What a failed generation raises, and that it leaves the file that was there untouched.
struct FailureCase {
    const char* name;
    Json tpl;
    bool fonts_available;
    std::string expected_kind;
    std::string message;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

std::string kind_and_message(const std::function<void()>& generate) {
    try {
        generate();
    } catch (const GenerationError& e) {
        return std::string("GenerationError: ") + e.what();
    } catch (const FontNotFoundError& e) {
        return std::string("FontNotFoundError: ") + e.what();
    } catch (const OutputPermissionError& e) {
        return std::string("OutputPermissionError: ") + e.what();
    }
    return "(generated)";
}

class FailedGeneration : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedGeneration, RaisesItsKindAndLeavesTheOldFile) {
    const auto& c = GetParam();
    TempDir dir;
    const auto out = dir / "old.pdf";
    testing::write_bytes(out, "old content");
    const FontSearch fonts = c.fonts_available ? FontSearch::from_environment() : no_fonts(dir);
    EXPECT_EQ(kind_and_message([&] { build_pdf(out, c.tpl, "both", true, 42, fonts); }),
              c.expected_kind + ": " + c.message);
    EXPECT_EQ(read_bytes(out), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

const std::string NO_FONT_MESSAGE =
    "Не намерих шрифт с кирилица.\n\nРешение:\n1) Сложи до програмата: DejaVuSans.ttf и "
    "DejaVuSans-Bold.ttf\nили\n2) Провери дали имаш Arial/Calibri/Times/Tahoma в "
    "C:\\Windows\\Fonts.\n";

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedGeneration,
    ::testing::Values(
        // Validation comes before the font lookup.
        FailureCase{"invalid_without_fonts", Json::array(), false, "GenerationError",
                    "Невалиден шаблон: Шаблонът трябва да е JSON обект ({})."},
        FailureCase{"invalid_level", default_with("/level2/crossword", Json::array()), true,
                    "GenerationError",
                    "Невалиден шаблон: level2.crossword трябва да има поне 6 думи."},
        FailureCase{"no_font", DEFAULT_TEMPLATE(), false, "FontNotFoundError", NO_FONT_MESSAGE},
        // The message names the pool and the level that run short.
        FailureCase{"level2_shortfall", level2_shortfall(), true, "GenerationError",
                    "Недостатъчно думи за задача. Увеличи банката/шаблона. (verb_derive, ниво 2)"},
        FailureCase{"malformed_plan", default_with("/level1/crossword/2", Json::array({"дума"})),
                    true, "GenerationError",
                    "Невалидно съдържание: елемент 3 на level1.crossword трябва да е списък от 2 "
                    "стойности [дума, описание]."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Content that only its page finds undrawable fails while drawing, and still writes nothing.
TEST(BuildPdf, UndrawableContentWritesNothing) {
    TempDir dir;
    const auto out = dir / "out.pdf";
    Json tpl = DEFAULT_TEMPLATE();
    for (auto& sentence : tpl["level2"]["order_sentences"])
        sentence = 7;
    EXPECT_THROW(build_pdf(out, tpl, "both", true, 42), GenerationError);
    EXPECT_FALSE(fs::exists(out));
}

TEST(BuildPdf, NoFontMeansNothingIsDrawn) {
    TempDir dir;
    EXPECT_THROW(prepare_worksheet(DEFAULT_TEMPLATE(), "both", true, 42, no_fonts(dir)),
                 FontNotFoundError);
}

TEST(BuildPdf, SaveFailuresAreMappedToTheirKinds) {
    TempDir dir;
    // The kernel refuses to create files in sysfs even to root: the folder refuses, not an open
    // viewer, so the message names the folder and sends the teacher to another.
    EXPECT_EQ(kind_and_message([] { build_pdf("/sys/kernel/kvilo.pdf", DEFAULT_TEMPLATE()); }),
              "OutputPermissionError: Не мога да запиша PDF файла в тази папка.\n\n/sys/kernel: "
              "нямаш права за достъп (Permission denied)\nИзбери друга папка, например Документи.");
    const std::string missing =
        kind_and_message([&] { build_pdf(dir / "no-such-folder" / "x.pdf", DEFAULT_TEMPLATE()); });
    EXPECT_THAT(missing,
                ::testing::StartsWith("GenerationError: Не мога да запиша PDF файла:\n\n"));
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

// The drawing calls reach the canvas in page order, one page ended per planned page and the key.
TEST(BuildPdf, DrawsEveryPageAndSavesOnce) {
    auto prepared =
        prepare_worksheet(DEFAULT_TEMPLATE(), "2", true, 42, FontSearch::from_environment());
    testing::RecordingCanvas canvas;
    draw_worksheet(canvas, DEFAULT_TEMPLATE(), prepared);
    EXPECT_EQ(canvas.page, 9);
    EXPECT_EQ(canvas.saves, 1);
    EXPECT_EQ(canvas.text("Стр. 9/9").page, 8);
    EXPECT_EQ(canvas.text("Ключ").page, 8);
    EXPECT_EQ(canvas.text("Стр. 1/9").page, 0);
}

}  // namespace
}  // namespace kvilo
