#include "pages/crossword_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/page_checks.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

RecordingCanvas drawn(const Json& pairs) {
    RecordingCanvas c;
    page_crossword(c, "BG", "BG-B", LEVEL, 6, 17, pairs);
    return c;
}

Json pairs_of(const std::vector<std::string>& words) {
    Json pairs = Json::array();
    for (const auto& word : words)
        pairs.push_back({word, "за " + word});
    return pairs;
}

// The squares of the grid: a grey fill before the outline of each empty cell.
struct GridShape {
    std::size_t rows = 0;
    std::vector<std::string> cells;  // "#" grey, "." white, row by row from the top
};

GridShape grid_drawn(const RecordingCanvas& c) {
    GridShape grid;
    double top = 0;
    double left = 0;
    bool grey_before = false;
    for (const auto& s : c.shapes) {
        if (s.shape != Shape::rect || s.page != 0 || in_cm(s.y) > 27)
            continue;
        if (s.fill) {
            EXPECT_FALSE(s.stroke);
            EXPECT_EQ(s.state.fill, rgb("#E5E7EB"));
            grey_before = true;
            continue;
        }
        EXPECT_TRUE(s.stroke);
        EXPECT_EQ(s.state.stroke, TASK_INK);
        EXPECT_EQ(s.state.line_width, 1);
        if (grey_before) {
            EXPECT_EQ(s.state.fill, BLACK) << "the grey is not left in force";
        }
        EXPECT_NEAR(in_cm(s.w), 0.85, EPS);
        EXPECT_NEAR(in_cm(s.h), 0.85, EPS);
        if (grid.cells.empty()) {
            top = in_cm(s.y);
            left = in_cm(s.x);
        }
        const auto row = static_cast<std::size_t>(std::lround((top - in_cm(s.y)) / 0.85));
        const auto col = static_cast<std::size_t>(std::lround((in_cm(s.x) - left) / 0.85));
        EXPECT_NEAR(in_cm(s.x), left + col * 0.85, EPS);
        EXPECT_NEAR(in_cm(s.y), top - row * 0.85, EPS);
        if (row == grid.rows) {
            grid.rows++;
            grid.cells.emplace_back();
        }
        grid.cells[row] += grey_before ? "#" : ".";
        grey_before = false;
    }
    return grid;
}

std::vector<TextAt> clue_texts(double x_cm, const std::vector<std::string>& clues) {
    std::vector<TextAt> texts = {{"Описания:", x_cm, 25.45, "BG-B", 12, TASK_INK}};
    for (std::size_t i = 0; i < clues.size(); ++i) {
        texts.push_back(
            {std::to_string(i + 1) + ". " + clues[i], x_cm, 24.85 - i * 0.55, "BG", 10, BLACK});
    }
    return texts;
}

TEST(CrosswordPage, DefaultLevelOnePairs) {
    const Json& pairs = DEFAULT_TEMPLATE()["level1"]["crossword"];
    const auto c = drawn(pairs);
    expect_page_frame(c, {"Кръстословица", 6, "Попълни кръстословицата по описанията."}, 6, 17);
    const auto grid = grid_drawn(c);
    EXPECT_EQ(grid.cells,
              (std::vector<std::string>{".......", "####.##", "####..#", "###...#", "##.....",
                                        "##....#", "##..###", "##..###", "##.####"}));
    // The top-left square, and the grid's bottom edge at 17.9 cm.
    const auto& first = c.shapes[1];
    EXPECT_NEAR(in_cm(first.x), 2, EPS);
    EXPECT_NEAR(in_cm(first.y), 24.7, EPS);
    EXPECT_NEAR(in_cm(c.shapes.back().y), 17.9, EPS);
    EXPECT_NEAR(in_cm(c.shapes.back().x) + 0.85, 7.95, EPS);

    std::vector<std::string> clues;
    for (const auto& pair : pairs)
        clues.push_back(pair[1]);
    expect_texts(content_texts(c), clue_texts(9.15, clues));
}

TEST(CrosswordPage, ADroppedWordLeavesNoClueAndTheNumbersCloseUp) {
    const Json& pairs = DEFAULT_TEMPLATE()["level2"]["crossword"];
    const auto c = drawn(pairs);
    expect_texts(content_texts(c), clue_texts(9.15, {pairs[0][1], pairs[1][1], pairs[2][1],
                                                     pairs[4][1], pairs[5][1]}));
}

TEST(CrosswordPage, NoWordPlacedDrawsTheWholeGreyGrid) {
    const auto c = drawn(pairs_of({"електричество", "самолетоносач", "парламентарен"}));
    const auto grid = grid_drawn(c);
    EXPECT_EQ(grid.cells, std::vector<std::string>(9, "#########"));
    EXPECT_NEAR(in_cm(c.shapes.back().y), 17.9, EPS);
    expect_texts(content_texts(c), clue_texts(10.85, {}));
}

TEST(CrosswordPage, ShortGridsShowFewerClues) {
    // The second word goes down from the first К of "котка" and sets the height of the grid;
    // the one-letter words lie on letters already placed.
    struct Case {
        std::string second;
        std::size_t rows;
        std::size_t clues;
    };
    const Case cases[] = {
        {"к", 1, 1}, {"ко", 2, 1}, {"кот", 3, 3}, {"котк", 4, 4}, {"котка", 5, 6}};
    for (const auto& k : cases) {
        const auto pairs = pairs_of({"котка", k.second, "о", "т", "к", "а"});
        const auto c = drawn(pairs);
        EXPECT_EQ(grid_drawn(c).rows, k.rows) << k.second;
        std::vector<std::string> clues;
        for (std::size_t i = 0; i < k.clues; ++i)
            clues.push_back(pairs[i][1]);
        expect_texts(content_texts(c), clue_texts(2 + 5 * 0.85 + 1.2, clues));
    }
}

TEST(CrosswordPage, TheLettersNeverReachThePage) {
    const auto cat = drawn(pairs_of({"котка"}));
    const auto dog = drawn(pairs_of({"шапка"}));
    ASSERT_EQ(cat.shapes.size(), dog.shapes.size());
    for (std::size_t i = 0; i < cat.shapes.size(); ++i) {
        EXPECT_EQ(cat.shapes[i].x, dog.shapes[i].x);
        EXPECT_EQ(cat.shapes[i].y, dog.shapes[i].y);
        EXPECT_EQ(cat.shapes[i].fill, dog.shapes[i].fill);
    }
    EXPECT_EQ(grid_drawn(cat).cells, std::vector<std::string>{"....."});
    EXPECT_EQ(content_texts(cat).size(), 2u);
}

TEST(CrosswordPage, RefusesPairsItCannotDraw) {
    const std::string lead = fault_on("Кръстословица");
    struct Case {
        Json pairs;
        std::string fault;
    };
    Json bad_word = pairs_of({"котка", "книга", "река"});
    bad_word[2][0] = 3;
    Json bad_clue = pairs_of({"котка", "книга"});
    bad_clue[1][1] = Json::array({"Четем я."});
    const Case cases[] = {
        {bad_word, "дума 3 трябва да е текст."},
        {bad_clue, "описание 2 трябва да е текст."},
        {"котка", "crossword трябва да е списък."},
        {Json::array(), "crossword трябва да има поне една двойка [дума, описание]."},
        {Json::array({Json::array({"к\xc3", "Мяука."})}),
         "дума 1 не може да се изпише с главни букви."},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(failure_of([&] { drawn(k.pairs); }), lead + k.fault);
    }
}

}  // namespace
}  // namespace kvilo
