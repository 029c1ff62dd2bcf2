/*
 * Builds crosswords from [word, clue] pairs with build_true_crossword and checks the grid, the
 * placements and the dropped words against one another. expect_true_crossword holds the rules
 * shared by the layout tests: the runs read back from the grid must match the recorded placements,
 * so neither can drift alone. The other tests fix the empty grid, repeatable building and the
 * messages for unreadable pairs. The last one numbers a hand-made list of placements without
 * building anything.
 */
#include "generator/true_crossword.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "support/crossword_runs.hpp"
#include "support/page_checks.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using testing::failure_of;
using testing::runs_of;
using testing::runs_placed;
using testing::sorted;

// The name given here ends up in the builder's error messages, as the lead in
// RefusesPairsItCannotRead shows.
const PageContent CONTENT("кръстословицата");

// Each clue is made from its word, "котка" getting "за котка", so a placement's clue tells which
// input pair it came from.
Json pairs_of(const std::vector<std::string>& words) {
    Json pairs = Json::array();
    for (const auto& word : words)
        pairs.push_back({word, "за " + word});
    return pairs;
}

int rows(const TrueCrossword& t) {
    return static_cast<int>(t.crossword.grid.size());
}

// Measures the first row, so the grid must have one; a crossword without words still has nine.
int columns(const TrueCrossword& t) {
    return static_cast<int>(t.crossword.grid.front().size());
}

// Letters touch only where words cross: the runs a reader finds are exactly the placed words,
// and the grid is no larger than they need.
void expect_true_crossword(const TrueCrossword& t, const std::string& name) {
    EXPECT_EQ(sorted(runs_of(t.crossword.grid)), runs_placed(t.crossword.placements)) << name;
    EXPECT_EQ(t.crossword.grid, crop_grid(t.crossword.grid)) << name;
    // The two lists run in parallel: pairs[i] is the input index of the word in placements[i].
    EXPECT_EQ(t.pairs.size(), t.crossword.placements.size()) << name;
}

// The built-in pools in every order the plan may draw them: each a true crossword of all six
// words, on the page's 9 × 9.
TEST(TrueCrossword, BuiltInPoolsInEveryOrderHoldAllTheirWordsIn9By9) {
    for (const char* level : {"level1", "level2"}) {
        const Json& pool = DEFAULT_TEMPLATE()[level]["crossword"];
        std::vector<std::size_t> order(pool.size());
        // next_permutation reaches every order only when it starts from the ascending one; six
        // words give 720 orders a level.
        std::iota(order.begin(), order.end(), 0);
        do {
            Json pairs = Json::array();
            for (const auto i : order)
                pairs.push_back(pool[i]);
            const auto t = build_true_crossword(pairs, CONTENT);
            const std::string name = std::string(level) + " " + pairs[0][0].get<std::string>();
            expect_true_crossword(t, name);
            EXPECT_TRUE(t.dropped.empty()) << name;
            EXPECT_LE(rows(t), CROSSWORD_GRID_SIZE) << name;
            EXPECT_LE(columns(t), CROSSWORD_GRID_SIZE) << name;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(TrueCrossword, PlacesWhatItCanAndDropsTheRest) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::string> dropped;
        int rows_at_most;
        int columns_at_most;
    };
    const Case cases[] = {
        {"a word sharing no letter stands apart", {"котка", "лъв", "кит"}, {}, 9, 9},
        {"a word longer than the largest grid is dropped",
         {"котка", "електроцентрала", "кит"},
         {"електроцентрала"},
         9,
         9},
        {"a one-letter word is no run of letters", {"котка", "и", "кит"}, {"и"}, 9, 9},
        {"an empty word has no cell", {"", "котка"}, {""}, 9, 9},
        {"the empty cell's mark is no letter", {"котка", "к#т"}, {"к#т"}, 9, 9},
        {"a word longer than 9 grows the grid", {"котка", "велосипеди", "кит"}, {}, 10, 10},
        {"the longest word the grid takes", {"електричество", "котка"}, {}, 13, 13},
        {"no two words may share a run", {"котка", "котка"}, {}, 9, 9},
        {"the words keep the template's spelling when dropped",
         {"Котка", "ЕлектроЦентрала"},
         {"ЕлектроЦентрала"},
         9,
         9},
    };
    for (const auto& c : cases) {
        const auto t = build_true_crossword(pairs_of(c.words), CONTENT);
        expect_true_crossword(t, c.name);
        EXPECT_EQ(t.dropped, c.dropped) << c.name;
        // Each input word must be either placed or reported as dropped. A repeated word counts
        // twice, so the two "котка" need two placements.
        EXPECT_EQ(t.crossword.placements.size() + t.dropped.size(), c.words.size()) << c.name;
        EXPECT_LE(rows(t), c.rows_at_most) << c.name;
        EXPECT_LE(columns(t), c.columns_at_most) << c.name;
        for (std::size_t i = 0; i < t.pairs.size(); ++i) {
            // Follows the index back to the input. With "електроцентрала" dropped from the middle
            // of three words, the indices left are 0 and 2, and a list that closed up to 0 and 1
            // would fetch the wrong clue.
            EXPECT_EQ(t.crossword.placements[i].clue, "за " + c.words[t.pairs[i]]) << c.name;
        }
    }
}

// Words that could all stand in one crossword only by lying side by side: the builder leaves
// out what it must and reports it, rather than printing runs that are no words.
TEST(TrueCrossword, SixLongWordsWithFewLettersInCommonStillMakeATrueCrossword) {
    const auto t = build_true_crossword(
        pairs_of({"самолетът", "прозорецът", "пеперудата", "гимнастик", "шоколади", "брашно"}),
        CONTENT);
    expect_true_crossword(t, "дълги думи");
    // Which words are dropped is left open here; only the size limit and the rules of a true
    // crossword are fixed.
    EXPECT_LE(rows(t), LARGEST_CROSSWORD_SIZE);
    EXPECT_LE(columns(t), LARGEST_CROSSWORD_SIZE);
}

TEST(TrueCrossword, WithoutAWordTheGridIsThePagesEmptySquare) {
    const auto t = build_true_crossword(pairs_of({"и", "електроцентрала"}), CONTENT);
    EXPECT_TRUE(t.crossword.placements.empty());
    // One word is too short and the other too long, yet the grid has nine rows of nine grey cells,
    // not zero rows.
    EXPECT_EQ(t.crossword.grid, CrosswordGrid(9, std::vector<std::string>(9, "#")));
}

// The numbered page's test builds its own crossword and compares it with the drawn one, which
// works only while equal pairs give equal grids and placements in the same order.
TEST(TrueCrossword, SamePairsGiveTheSameCrossword) {
    const Json& pairs = DEFAULT_TEMPLATE()["level2"]["crossword"];
    const auto first = build_true_crossword(pairs, CONTENT);
    const auto second = build_true_crossword(pairs, CONTENT);
    EXPECT_EQ(first.crossword.grid, second.crossword.grid);
    EXPECT_EQ(first.crossword.placements, second.crossword.placements);
}

TEST(TrueCrossword, RefusesPairsItCannotRead) {
    const std::string lead = "Невалидно съдържание на кръстословицата: ";
    Json bad_word = pairs_of({"котка", "книга"});
    // Messages count words from 1, so the bad value at index 1 is reported as word 2.
    bad_word[1][0] = 3;
    EXPECT_EQ(failure_of([&] { build_true_crossword(bad_word, CONTENT); }),
              lead + "дума 2 трябва да е текст.");
    EXPECT_EQ(failure_of([&] {
                  build_true_crossword(Json::array({{"к\xff", "Мяука."}}), CONTENT);
              }),
              lead + "дума 1 не може да се изпише с главни букви.");
}

TEST(NumberInReadingOrder, CellsTopToBottomLeftToRightOneNumberACell) {
    // К О Т К А
    // И # О # #
    // Т # К Ъ Т
    const std::vector<Placement> placements = {
        {"КЪТ", 2, 2, 'H', "ъгъл"},
        {"ТОК", 0, 2, 'V', "ток"},
        {"КОТКА", 0, 0, 'H', "котка"},
        {"КИТ", 0, 0, 'V', "кит"},
    };
    // The placements are deliberately out of reading order: КЪТ comes first but starts in the
    // lowest cell, so it gets 3. КОТКА and КИТ share the cell at row 0, column 0 and so share
    // number 1.
    const auto numbering = number_in_reading_order(placements);
    // A numbered word holds an index into placements, not the word itself, so that list must keep
    // its order while the numbering is used.
    const auto numbers = [&](const std::vector<NumberedWord>& list) {
        std::vector<std::pair<int, std::string>> got;
        for (const auto& w : list)
            got.emplace_back(w.number, placements[w.placement].word);
        return got;
    };
    // Numbers belong to cells, not to lists: across goes from 1 to 3 because 2 is taken by a word
    // going down.
    EXPECT_EQ(numbers(numbering.across),
              (std::vector<std::pair<int, std::string>>{{1, "КОТКА"}, {3, "КЪТ"}}));
    EXPECT_EQ(numbers(numbering.down),
              (std::vector<std::pair<int, std::string>>{{1, "КИТ"}, {2, "ТОК"}}));
}

}  // namespace
}  // namespace kvilo
