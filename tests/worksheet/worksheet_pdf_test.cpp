// The built-in worksheet as a teacher gets it: a real PDF read back with poppler.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "worksheet/build_pdf.hpp"
#include "pages/geometry.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using testing::PdfPageWords;
using testing::PdfWord;
using testing::TempDir;

std::vector<PdfPageWords> worksheet(const std::string& which, bool key, std::int64_t seed) {
    TempDir dir;
    build_pdf(dir / "w.pdf", DEFAULT_TEMPLATE(), which, key, seed);
    return testing::read_words(dir / "w.pdf");
}

enum class Anchor { start, end, middle };

// A word that starts at x (or ends there, or is centred on it) on the baseline y, both in cm.
bool has_word_at(const PdfPageWords& page, const std::string& text, double x_cm, double y_cm,
                 Anchor anchor = Anchor::start) {
    const double baseline_from_top = page.height - cm(y_cm);
    return std::any_of(page.words.begin(), page.words.end(), [&](const PdfWord& w) {
        const double edge = anchor == Anchor::start ? w.x_min
                            : anchor == Anchor::end ? w.x_max
                                                    : (w.x_min + w.x_max) / 2;
        return w.text == text && std::abs(edge - cm(x_cm)) < 0.6 && w.y_min < baseline_from_top &&
               baseline_from_top < w.y_max;
    });
}

struct PageFrame {
    const char* subtitle_first_word;
    int task;
    const char* task_first_word;
    // One piece of the page's own content and where it starts.
    const char* content_word;
    double content_x_cm, content_y_cm;
    Anchor content_anchor = Anchor::start;
};

// Page by page in a level, with a fixed piece of content where the page has one in a fixed place:
// the questions label, the sentences heading, the first word-order label, the copy heading and
// the task-2 bank.
const PageFrame LEVEL_PAGES[] = {
    {"Свържи", 1, "Свържи", "Въпроси", 10.5, 24.8, Anchor::middle},
    {"Ед.", 2, "Промени", "Състави", 2, 22.1},
    {"Допълни", 3, "Допълни", nullptr, 0, 0},
    {"Попълни", 4, "Попълни", nullptr, 0, 0},
    {"Подреди", 5, "Подреди", "1)", 2, 25.5},
    {"Кръстословица", 6, "Попълни", nullptr, 0, 0},
    {"Глагол", 1, "Препиши", "Препис:", 2, 19.75},
    {"Глагол", 2, "Избери", "Думи", 2, 25.7},
};

TEST(Worksheet, EveryExercisePageHasItsFrameHeadingAndContentInPlace) {
    const auto pages = worksheet("both", true, 42);
    ASSERT_EQ(pages.size(), 17u);
    for (int p = 0; p < 16; ++p) {
        const auto& page = pages[p];
        const auto& expected = LEVEL_PAGES[p % 8];
        const std::string at = "page " + std::to_string(p + 1);
        EXPECT_TRUE(has_word_at(page, "УПРАЖНЕНИЯ", 2, 28.88)) << at;
        EXPECT_TRUE(has_word_at(page, expected.subtitle_first_word, 2, 27.78)) << at;
        EXPECT_TRUE(has_word_at(page, p < 8 ? "(по-лесно)" : "(по-трудно)", 19, 28.9, Anchor::end))
            << at;
        EXPECT_TRUE(has_word_at(page, std::to_string(p + 1) + "/17", 19, 1.05, Anchor::end)) << at;
        EXPECT_TRUE(has_word_at(page, std::to_string(expected.task) + ".", 2, 26.45)) << at;
        EXPECT_TRUE(has_word_at(page, expected.task_first_word, 2.8, 26.45)) << at;
        if (expected.content_word != nullptr) {
            EXPECT_TRUE(has_word_at(page, expected.content_word, expected.content_x_cm,
                                    expected.content_y_cm, expected.content_anchor))
                << at << ": " << expected.content_word;
        }
    }
}

// The planned content reaches its page: words, singulars, patterns, sentences, clues, verbs.
TEST(Worksheet, PlannedContentReachesItsPages) {
    auto prepared =
        prepare_worksheet(DEFAULT_TEMPLATE(), "both", true, 42, FontSearch::from_environment());
    const auto pages = worksheet("both", true, 42);
    for (int level = 0; level < 2; ++level) {
        const auto& plan = prepared.plan.pages;
        const auto page = [&](int i) { return pages[level * 8 + i].text(); };
        for (const auto& item : plan[level * 8 + 0].data) {
            EXPECT_THAT(page(0), ::testing::HasSubstr(item[0].get<std::string>()));
        }
        for (const auto& pair : plan[level * 8 + 1].data) {
            EXPECT_THAT(page(1), ::testing::HasSubstr(pair[0].get<std::string>() + " —"));
        }
        for (const auto& triple : plan[level * 8 + 2].data) {
            const std::string shown =
                std::regex_replace(triple[0].get<std::string>(), std::regex("__"), "□");
            EXPECT_THAT(page(2), ::testing::HasSubstr(shown));
        }
        for (const auto& bank_word : plan[level * 8 + 3].data["bank"]) {
            EXPECT_THAT(page(3), ::testing::HasSubstr("• " + bank_word.get<std::string>()));
        }
        for (const auto& derive : plan[level * 8 + 7].data[1]) {
            EXPECT_THAT(page(7), ::testing::HasSubstr(derive[0].get<std::string>() + " —"));
        }
    }
}

// A page's text without its footer, which carries the page total.
std::string without_footer(const PdfPageWords& page) {
    return std::regex_replace(page.text(), std::regex(R"( Стр\. \d+/\d+$)"), "");
}

TEST(Worksheet, TheKeyChangesOnlyTheFooters) {
    const auto with_key = worksheet("both", true, 7);
    const auto without_key = worksheet("both", false, 7);
    ASSERT_EQ(without_key.size(), 16u);
    for (std::size_t p = 0; p < 16; ++p) {
        EXPECT_EQ(without_footer(with_key[p]), without_footer(without_key[p])) << p + 1;
        EXPECT_THAT(without_key[p].text(),
                    ::testing::EndsWith("Стр. " + std::to_string(p + 1) + "/16"));
    }
}

// The parts of every word-order line, sorted: what the shuffle cannot change.
std::vector<std::string> sorted_lines(const PdfPageWords& page) {
    std::vector<std::string> lines;
    const std::string text = without_footer(page);
    const std::regex line(R"((\d\)) ([^)]*?)(?= \d\)|$))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
         it != std::sregex_iterator(); ++it) {
        std::string parts = (*it)[2];
        std::vector<std::string> words;
        std::istringstream in(parts);
        for (std::string w; in >> w;)
            words.push_back(w);
        std::sort(words.begin(), words.end());
        std::string joined = (*it)[1];
        for (const auto& w : words)
            joined += " " + w;
        lines.push_back(joined);
    }
    return lines;
}

// Level 1 makes the same selections alone and first of two; only the word-order lines and the
// verb bank, shuffled after level 2's planning, may come out in another order.
TEST(Worksheet, LevelOneAloneAndFirstOfTwoSelectTheSame) {
    bool order_differs = false;
    bool bank_differs = false;
    for (const std::int64_t seed : {1, 2, 3, 4}) {
        const auto alone = worksheet("1", true, seed);
        const auto both = worksheet("both", true, seed);
        for (const int p : {0, 1, 2, 3, 5, 6}) {
            EXPECT_EQ(without_footer(alone[p]), without_footer(both[p])) << seed << "/" << p + 1;
        }
        EXPECT_EQ(sorted_lines(alone[4]), sorted_lines(both[4])) << seed;
        EXPECT_EQ(sorted_lines(alone[4]).size(), 6u);
        order_differs |= without_footer(alone[4]) != without_footer(both[4]);
        bank_differs |= without_footer(alone[7]) != without_footer(both[7]);
        // The key's level-1 lines are the same, in the same order.
        EXPECT_EQ(without_footer(alone[8]).substr(0, 200), without_footer(both[16]).substr(0, 200));
    }
    EXPECT_TRUE(order_differs);
    EXPECT_TRUE(bank_differs);
}

}  // namespace
}  // namespace kvilo
