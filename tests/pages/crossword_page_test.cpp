/*
 * Draws crossword pages on a RecordingCanvas and checks the recorded shapes and texts. grid_drawn
 * turns the rectangles back into rows of "#" and ".", while clue_texts lays out the texts expected
 * beside a plain grid. The plain page has one list of clues; with NUMBERED the page takes its
 * layout from build_true_crossword and splits the clues into across and down. Positions are in
 * centimetres, with y growing upwards, and a rectangle is placed by its lower left corner.
 */
#include "pages/crossword_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "generator/true_crossword.hpp"
#include "support/page_checks.hpp"
#include "support/test_context.hpp"
#include "template/default_template.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

// Given to test_context, this selects the numbered page; drawn leaves it out and so gets the plain
// one.
const PageOptions NUMBERED{true};

RecordingCanvas drawn(const Json& pairs) {
    RecordingCanvas c;
    page_crossword(test_context(c), {LEVEL, 6, 17}, pairs);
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
    // Kept equal to cells.size(); grid_drawn raises it as each new row opens.
    std::size_t rows = 0;
    std::vector<std::string> cells;  // "#" grey, "." white, row by row from the top
};

// Reads the rectangles in drawing order. A grey fill only sets a flag, and the outline after it
// adds the cell and clears the flag, so a fill must come directly before its own outline.
GridShape grid_drawn(const RecordingCanvas& c) {
    GridShape grid;
    double top = 0;
    double left = 0;
    bool grey_before = false;
    for (const auto& s : c.shapes) {
        // The grid's highest squares sit at 24.7 cm, so rectangles above 27 cm, and those on later
        // pages, are no part of it.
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
            // A fill colour left grey would carry over to whatever is drawn next.
            EXPECT_EQ(s.state.fill, BLACK) << "the grey is not left in force";
        }
        EXPECT_NEAR(in_cm(s.w), 0.85, EPS);
        EXPECT_NEAR(in_cm(s.h), 0.85, EPS);
        // The first outline becomes the origin, so it must be the top left square: the offsets
        // below are cast to unsigned and cannot go negative.
        if (grid.cells.empty()) {
            top = in_cm(s.y);
            left = in_cm(s.x);
        }
        // Rounding absorbs floating-point error: a square 1.7 cm below the first is row 2. The
        // checks that follow then hold it to that exact place.
        const auto row = static_cast<std::size_t>(std::lround((top - in_cm(s.y)) / 0.85));
        const auto col = static_cast<std::size_t>(std::lround((in_cm(s.x) - left) / 0.85));
        EXPECT_NEAR(in_cm(s.x), left + col * 0.85, EPS);
        EXPECT_NEAR(in_cm(s.y), top - row * 0.85, EPS);
        // A row opens only when its index is the next one, so rows must be drawn from the top
        // without gaps.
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
    // The grid's top edge is at 25.55 cm: nine rows of 0.85 end at 17.9, and seven columns from 2
    // cm end at 7.95. The clues start 1.2 cm further right, at 9.15.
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
    // The pair at index 3 is left out, so pairs[4] is printed as number 4. build_true_crossword
    // places all six words of this pool; the plain page lays out its own grid.
    expect_texts(content_texts(c), clue_texts(9.15, {pairs[0][1], pairs[1][1], pairs[2][1],
                                                     pairs[4][1], pairs[5][1]}));
}

TEST(CrosswordPage, NoWordPlacedDrawsTheWholeGreyGrid) {
    // Each word has 13 letters, more than the 9 cells of a plain row. Only the heading is left of
    // the clue list.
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
        // Clues are cut from the end of the list: a grid of two rows shows only the first of the
        // six, and five rows show them all.
        const auto pairs = pairs_of({"котка", k.second, "о", "т", "к", "а"});
        const auto c = drawn(pairs);
        EXPECT_EQ(grid_drawn(c).rows, k.rows) << k.second;
        std::vector<std::string> clues;
        for (std::size_t i = 0; i < k.clues; ++i)
            clues.push_back(pairs[i][1]);
        expect_texts(content_texts(c), clue_texts(2 + 5 * 0.85 + 1.2, clues));
    }
}

// Two words of equal length must give the same squares, whatever their letters.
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
    // The heading and the single clue account for both texts, so no letter can have been written
    // in a square.
    EXPECT_EQ(content_texts(cat).size(), 2u);
}

// The numbered crossword: the grid its builder lays out, each cell where a word starts with its
// number small in the top left, and beside the grid the two lists, across first, one clue a
// number with its letter count.
TEST(NumberedCrosswordPage, NumbersInTheirCellsAndTwoListsBesideTheGrid) {
    const Json& pairs = DEFAULT_TEMPLATE()["level1"]["crossword"];
    RecordingCanvas c;
    FitWarnings warnings;
    page_crossword(test_context(c, &warnings, NUMBERED), {LEVEL, 6, 17}, pairs);
    EXPECT_TRUE(warnings.empty());
    // Builds the crossword a second time, apart from the page, to learn what should be drawn; this
    // relies on building being repeatable.
    const auto built = build_true_crossword(pairs, PageContent("кръстословицата"));
    const auto& grid = built.crossword.grid;
    const auto& placements = built.crossword.placements;
    const auto numbering = number_in_reading_order(placements);

    std::vector<std::string> shape;
    for (const auto& row : grid) {
        std::string cells;
        for (const auto& cell : row)
            cells += cell == EMPTY_CELL ? "#" : ".";
        shape.push_back(cells);
    }
    EXPECT_EQ(grid_drawn(c).cells, shape);

    std::vector<TextAt> expected;
    // Keyed by row and column, so a cell where an across and a down word both start holds one
    // entry and its number is expected once.
    std::map<std::pair<int, int>, int> numbers;
    for (const auto* list : {&numbering.across, &numbering.down}) {
        for (const auto& word : *list) {
            const auto& p = placements[word.placement];
            numbers[{p.row, p.column}] = word.number;
        }
    }
    // The number is measured from the cell's left and top edges; 1.5 and 7.6 are canvas units,
    // which in_cm converts.
    for (const auto& [cell, number] : numbers) {
        expected.push_back({std::to_string(number), 2 + cell.second * 0.85 + in_cm(1.5),
                            25.55 - cell.first * 0.85 - in_cm(7.6), "BG", 8, TASK_INK});
    }
    const double x = 2 + grid.front().size() * 0.85 + 1.2;
    double y = 25.45;
    // The height runs on through both lists, so the second heading depends on how many clues go
    // across: after three it stands at 25.45 - 0.6 - 1.65 - 0.3 = 22.9.
    for (const auto& [heading, words] :
         {std::pair{"Водоравно", &numbering.across}, std::pair{"Отвесно", &numbering.down}}) {
        expected.push_back({heading, x, y, "BG-B", 12, TASK_INK});
        y -= 0.6;
        for (const auto& word : *words) {
            const auto& p = placements[word.placement];
            // The count is of code points, not bytes: "котка" shows 5, though it takes 10 bytes in
            // UTF-8.
            expected.push_back({std::to_string(word.number) + ". " + p.clue + " (" +
                                    std::to_string(code_point_count(p.word)) + ")",
                                x, y, "BG", 10, BLACK});
            y -= 0.55;
        }
        y -= 0.3;
    }
    expect_texts(content_texts(c), expected);
}

// A grid too wide to leave the lists 6 cm beside it has them under it, from the margin.
TEST(NumberedCrosswordPage, AWideGridHasItsListsUnderIt) {
    RecordingCanvas c;
    page_crossword(test_context(c, nullptr, NUMBERED), {LEVEL, 6, 17},
                   pairs_of({"електричество", "котка"}));
    const auto grid = grid_drawn(c);
    // The 13-letter word lies across and sets the width, 11.05 cm of squares.
    EXPECT_EQ(grid.cells.front().size(), 13u);
    const auto& heading = c.text("Водоравно");
    EXPECT_NEAR(in_cm(heading.x), 2, EPS);
    // The row count is read from the drawing, so the check holds wherever the second word crosses.
    // Five rows would put the heading at 20.3.
    EXPECT_NEAR(in_cm(heading.y), 25.55 - grid.rows * 0.85 - 0.9 - 0.1, EPS);
}

// A word that no grid holds is left out of the grid and the lists, and the page names it.
TEST(NumberedCrosswordPage, AWordWithNoRoomIsNamedInTheWarnings) {
    RecordingCanvas c;
    FitWarnings warnings;
    page_crossword(test_context(c, &warnings, NUMBERED), {LEVEL, 6, 17},
                   pairs_of({"котка", "електроцентрала", "кит"}));
    // The warning goes to the caller's list and gives the page number, the level and the word as
    // the template spells it.
    EXPECT_EQ(warnings, FitWarnings{"Стр. 6 („Кръстословица“, " + LEVEL +
                                    "): думата „електроцентрала“ не се побира в кръстословицата "
                                    "и е пропусната"});
    // Looks through all recorded texts, not only the content, so the word may not appear in the
    // page's frame either.
    for (const auto& t : c.texts)
        EXPECT_EQ(t.text.find("електроцентрала"), std::string::npos) << t.text;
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
    // Positions in the messages count from 1, so index 2 is word 3. The last case ends in \xc3,
    // which opens a two-byte UTF-8 character that never finishes, so the word has no capital form.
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
