// A class set as the teacher prints it, read back from the PDF and compared with the single
// worksheets of the same seeds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "pages/geometry.hpp"
#include "support/case_names.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::PdfPageWords;
using testing::PdfWord;
using testing::TempDir;

// Pupil i, counted from zero, gets the worksheet of seed SEED + i, so the three pupils below have
// seeds 40, 41 and 42.
constexpr std::int64_t SEED = 40;
const std::vector<std::string> CLASS = {"Иван Петров", "Мария Иванова", "Дара"};

// Where the variant mark stands, measured down from the top as poppler measures.
constexpr double MARK_FROM_TOP = cm(2.6 - 1.2);
// Where the footer stands.
constexpr double FOOTER_FROM_TOP = PAGE_H - cm(1.05);

// Poppler's y grows downward, so a word is on the line when its box spans that height; a box that
// only touches it with an edge does not count.
bool on_line(const PdfWord& w, double from_top) {
    return w.y_min < from_top && from_top < w.y_max;
}

// The words on a line, left to right, joined by spaces.
std::string line_text(const PdfPageWords& page, double from_top) {
    std::vector<PdfWord> words;
    std::copy_if(page.words.begin(), page.words.end(), std::back_inserter(words),
                 [&](const PdfWord& w) { return on_line(w, from_top); });
    // Sorting makes the text independent of the order in which the page lists its words. With no
    // word on the line the result is an empty string, which OnPaper relies on for pages without a
    // mark.
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.x_min < b.x_min; });
    std::string text;
    for (const auto& w : words) {
        text += (text.empty() ? "" : " ") + w.text;
    }
    return text;
}

// Every word of a page with its place, leaving out the words on the given lines.
using PlacedWord = std::tuple<std::string, long, long>;
std::vector<PlacedWord> placed_words(const PdfPageWords& page, std::vector<double> skipped) {
    std::vector<PlacedWord> placed;
    for (const auto& w : page.words) {
        if (std::none_of(skipped.begin(), skipped.end(),
                         [&](double from_top) { return on_line(w, from_top); })) {
            // Places are kept as whole hundredths, so 12.3456 becomes 1235 and tiny floating-point
            // differences do not count. The sort below makes the drawing order irrelevant too.
            placed.emplace_back(w.text, std::lround(w.x_min * 100), std::lround(w.y_min * 100));
        }
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

class ClassSetPdf : public ::testing::Test {
  protected:
    // Builds the PDFs once for the whole suite; the tests only read them. The set holds 3 × 16
    // exercise pages and then 3 keys, while each single worksheet holds its 16 pages and its key
    // at index 16.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        // The names decide the size of the set: the count of 1 is overruled by the three names.
        pages_in_set_ =
            build_pdf(*dir_ / "set.pdf", DEFAULT_TEMPLATE(), "both", true, SEED, ClassSet{1, CLASS})
                .pages;
        set_ = testing::read_words(*dir_ / "set.pdf");
        for (std::size_t i = 0; i < CLASS.size(); ++i) {
            const auto single = *dir_ / ("single" + std::to_string(i) + ".pdf");
            build_pdf(single, DEFAULT_TEMPLATE(), "both", true, SEED + static_cast<int>(i));
            singles_.push_back(testing::read_words(single));
        }
    }
    static void TearDownTestSuite() { delete dir_; }

    // The directory has to live until the suite ends, because the font check opens set.pdf again
    // after the words were read.
    static inline TempDir* dir_ = nullptr;
    static inline int pages_in_set_ = 0;
    static inline std::vector<PdfPageWords> set_;
    static inline std::vector<std::vector<PdfPageWords>> singles_;
};

TEST_F(ClassSetPdf, HoldsEveryPupilsWorksheetThenEveryKey) {
    EXPECT_EQ(pages_in_set_, 3 * 16 + 3);
    EXPECT_EQ(set_.size(), 51u);
    EXPECT_EQ(testing::read_fonts(*dir_ / "set.pdf").size(), 2u) << "one subset per font";
}

TEST_F(ClassSetPdf, EachPupilsPagesAreTheWorksheetOfItsSeed) {
    for (std::size_t v = 0; v < CLASS.size(); ++v) {
        for (std::size_t p = 0; p < 16; ++p) {
            // Pupils' pages stand one block of 16 after another: variant 2 begins at index 16, and
            // variant 3 ends at index 47.
            const PdfPageWords& page = set_.at(v * 16 + p);
            const PdfPageWords& single = singles_[v].at(p);
            SCOPED_TRACE("variant " + std::to_string(v + 1) + ", page " + std::to_string(p + 1));
            // The mark's line is skipped in the set alone. A word at that height on the single
            // worksheet would therefore fail the comparison, which shows that the mark covers
            // nothing and moves nothing.
            EXPECT_EQ(placed_words(page, {MARK_FROM_TOP, FOOTER_FROM_TOP}),
                      placed_words(single, {FOOTER_FROM_TOP}));
            EXPECT_EQ(line_text(page, MARK_FROM_TOP),
                      "Вариант " + std::to_string(v + 1) + " — " + CLASS[v]);
            EXPECT_EQ(line_text(page, FOOTER_FROM_TOP), "Стр. " + std::to_string(p + 1) + "/16");
        }
    }
}

TEST_F(ClassSetPdf, KeysFollowInVariantOrderHeadedWithVariantAndName) {
    for (std::size_t v = 0; v < CLASS.size(); ++v) {
        // The keys begin after the 3 × 16 = 48 exercise pages, one page for each pupil.
        const PdfPageWords& key = set_.at(48 + v);
        SCOPED_TRACE("key " + std::to_string(v + 1));
        EXPECT_EQ(placed_words(key, {MARK_FROM_TOP, FOOTER_FROM_TOP}),
                  placed_words(singles_[v].at(16), {FOOTER_FROM_TOP}));
        EXPECT_EQ(line_text(key, MARK_FROM_TOP),
                  "Вариант " + std::to_string(v + 1) + " — " + CLASS[v]);
        EXPECT_EQ(line_text(key, FOOTER_FROM_TOP), "Стр. " + std::to_string(v + 1) + "/3");
    }
}

// Long answers take two key pages a pupil: both carry the pupil's mark, and the keys are
// numbered among themselves.
TEST(ClassSetWithLongAnswers, EachKeyPageCarriesItsVariant) {
    TempDir dir;
    const Json tpl = read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                                        "tests/worksheet/fixtures/long_texts.json");
    // Two pupils with 16 exercise pages and two key pages each: 2 × 16 + 2 × 2 = 36.
    EXPECT_EQ(build_pdf(dir / "set.pdf", tpl, "both", true, 42, ClassSet{2, {}}).pages, 36);
    const auto pages = testing::read_words(dir / "set.pdf");
    ASSERT_EQ(pages.size(), 36u);
    for (std::size_t k = 0; k < 4; ++k) {
        // Key pages begin at index 32 and come in pairs: k = 0 and 1 belong to variant 1, k = 2
        // and 3 to variant 2, while the footer runs on from 1/4 to 4/4.
        const auto& key = pages[32 + k];
        EXPECT_EQ(line_text(key, MARK_FROM_TOP), "Вариант " + std::to_string(k / 2 + 1)) << k;
        EXPECT_EQ(line_text(key, FOOTER_FROM_TOP), "Стр. " + std::to_string(k + 1) + "/4") << k;
    }
}

TEST(ClassSetWithoutNames, MarksTheVariantAloneAndNumbersWithinEachPupil) {
    TempDir dir;
    // One level takes 8 pages a pupil and there is no key, so two pupils make 16. The seed also
    // shows that a set may start below zero.
    EXPECT_EQ(build_pdf(dir / "set.pdf", DEFAULT_TEMPLATE(), "1", false, -5, ClassSet{2, {}}).pages,
              16);
    const auto pages = testing::read_words(dir / "set.pdf");
    ASSERT_EQ(pages.size(), 16u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Index 7 is variant 1, page 8/8; index 8 is variant 2, page 1/8.
        EXPECT_EQ(line_text(pages[p], MARK_FROM_TOP), "Вариант " + std::to_string(p / 8 + 1));
        EXPECT_EQ(line_text(pages[p], FOOTER_FROM_TOP), "Стр. " + std::to_string(p % 8 + 1) + "/8");
    }
}

TEST(ClassSetOfOne, IsTodaysWorksheetByteForByte) {
    for (const char* level : {"1", "both"}) {
        // Equal bytes also require that rendering the same input twice gives the same file, so
        // nothing that changes from run to run, such as a creation time, may enter the PDF.
        EXPECT_EQ(render_pdf(DEFAULT_TEMPLATE(), level, true, 7, ClassSet{}).bytes,
                  render_pdf(DEFAULT_TEMPLATE(), level, true, 7).bytes)
            << level;
    }
}

TEST(ClassSetOfOne, WithANameIsASetOfOne) {
    // Eight pages of level 2 and one key.
    const RenderedPdf pdf = render_pdf(DEFAULT_TEMPLATE(), "2", true, 7, ClassSet{1, {"Иван"}});
    EXPECT_EQ(pdf.pages, 9);
}

// "Пести хартия" and "За двустранен печат", alone and together, for a class set and a single
// worksheet. Read from the PDF: every page carries one pupil (or none); each pupil's worksheet
// starts on a new page numbered 1, as the same seed's worksheet alone would be laid out; for
// printing on both sides every worksheet and the keys start on an odd page, after an empty page
// where needed.
struct PaperCase {
    std::string name;
    std::string level;
    ClassSet set;
    bool compact;
    bool duplex;
    // Whether at least one empty page is expected; the test checks both answers.
    bool adds_empty_pages;

    // Pupil `v`'s worksheet alone, or, with `v` absent, the set with the keys.
    WorksheetOptions options(std::optional<int> v = std::nullopt) const {
        // With v = 1 this is seed 41 without a key or a class set; without v it is seed 40 with
        // the case's own set and the key. Compact and duplex stay the same, so the two layouts can
        // be compared.
        return {.which_level = level,
                .include_key = !v,
                .seed = SEED + v.value_or(0),
                .set = v ? ClassSet{} : set,
                .compact = compact,
                .duplex = duplex};
    }
};
using testing::PrintTo;

class OnPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(OnPaper, EachWorksheetStartsAPageOfItsOwn) {
    const PaperCase& c = GetParam();
    TempDir dir;
    const RenderedPdf pdf = render_pdf(DEFAULT_TEMPLATE(), c.options());
    testing::write_bytes(dir / "w.pdf", pdf.bytes);
    const auto pages = testing::read_words(dir / "w.pdf");
    ASSERT_EQ(static_cast<int>(pages.size()), pdf.pages);

    std::vector<int> pupil_pages(c.set.size(), 0);
    std::string part;  // the pupil, or the keys, of the page before
    int empty_pages = 0;
    bool after_empty = false;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("стр. " + std::to_string(p + 1));
        // An empty page has neither mark nor footer, so it is passed over before they are read.
        // The part before it is kept, so the next page can tell whether the gap fell between two
        // parts or inside one.
        if (pages[p].words.empty()) {
            EXPECT_TRUE(c.duplex);
            ++empty_pages;
            after_empty = true;
            continue;
        }
        // Key pages of a class set carry a pupil's mark as well, so the heading is what tells them
        // apart. All keys together count as one part, and only the first of them has to start on
        // an odd page.
        const bool key = pages[p].text().find("Ключ (за учителя)") != std::string::npos;
        const std::string mark = line_text(pages[p], MARK_FROM_TOP);
        const std::string this_part = key ? "keys" : mark;
        // The first page needs its own condition: a single worksheet has an empty mark, equal to
        // the initial empty part.
        const bool starts = p == 0 || this_part != part;
        if (starts) {
            EXPECT_THAT(line_text(pages[p], FOOTER_FROM_TOP), ::testing::StartsWith("Стр. "));
            if (c.duplex) {
                // The index counts from zero, so an even index is an odd page number.
                EXPECT_EQ(p % 2, 0u) << this_part << " starts on an even page";
            }
        } else {
            EXPECT_FALSE(after_empty) << "an empty page inside " << this_part;
        }
        if (!key) {
            // From "Вариант 2 — Мария Иванова" the text after the first space is "2 — Мария
            // Иванова"; stoi stops after the 2, which gives index 1. A missing mark makes stoi
            // throw, and the test fails.
            const int v = c.set.is_single() ? 0 : std::stoi(mark.substr(mark.find(' ') + 1)) - 1;
            if (!c.set.is_single()) {
                EXPECT_EQ(mark, "Вариант " + std::to_string(v + 1) +
                                    (c.set.names.empty() ? "" : " — " + c.set.names[v]));
            }
            if (starts) {
                EXPECT_THAT(line_text(pages[p], FOOTER_FROM_TOP), ::testing::StartsWith("Стр. 1/"));
            }
            ++pupil_pages.at(v);
        }
        part = this_part;
        after_empty = false;
    }
    EXPECT_EQ(empty_pages > 0, c.adds_empty_pages);
    for (int v = 0; v < c.set.size(); ++v) {
        // The single render's count includes any empty pages and pupil_pages does not, so an empty
        // page added to a worksheet without a key would show up here.
        EXPECT_EQ(pupil_pages[v], render_pdf(DEFAULT_TEMPLATE(), c.options(v)).pages)
            << "Вариант " << v + 1;
    }
}

// Empty pages appear only after an odd number of pages. Level 1 alone takes 8 pages and both
// levels 16, so the two duplex cases that are not compact expect none.
INSTANTIATE_TEST_SUITE_P(
    Choices, OnPaper,
    ::testing::Values(PaperCase{"class_compact", "both", ClassSet{3, CLASS}, true, false, false},
                      PaperCase{"class_compact_duplex", "2", ClassSet{3, {}}, true, true, true},
                      PaperCase{"class_duplex", "1", ClassSet{2, {}}, false, true, false},
                      PaperCase{"single_compact_duplex", "2", ClassSet{}, true, true, true},
                      PaperCase{"single_duplex", "both", ClassSet{}, false, true, false}),
    testing::CaseName());

}  // namespace
}  // namespace kvilo
