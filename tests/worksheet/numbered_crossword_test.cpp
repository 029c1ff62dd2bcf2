// The numbered crossword of real worksheets, read from their drawing as a child and a teacher
// read the pages: the grid's letters from the solved copy, the numbers in the cells and the two
// clue lists from the pupil's page, the key from the plan. Over the built-in and a second
// template, both levels, 20 seeds each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generator/crossword.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/geometry.hpp"
#include "support/case_names.hpp"
#include "support/crossword_runs.hpp"
#include "support/layout_check.hpp"
#include "support/poppler.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "template/unicode_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::DrawnShape;
using testing::PrintTo;
using testing::RecordingCanvas;
using testing::runs_of;

constexpr double GRID_LEFT = cm(2);
constexpr double GRID_TOP = PAGE_H - cm(3.25 + 0.9);
constexpr double NUMBER_SIZE = 8;
constexpr double CLUE_SIZE = 10;

Template nature_words() {
    return read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                              "tests/worksheet/fixtures/nature_words.json");
}

std::string upper(const std::string& word) {
    std::string cells;
    for (const auto& cell : grid_word(word, 0, PageContent("кръстословицата")).cells)
        cells += cell;
    return cells;
}

// A worksheet of one level with the key, solved pages and the numbered crossword, drawn.
struct Drawn {
    RecordingCanvas canvas;
    WorksheetPlan plan;
    FitWarnings warnings;
    int key_pages = 0;

    int solved_page(std::size_t i) const {
        return static_cast<int>(plan.pages.size()) + key_pages + static_cast<int>(i);
    }
};

Drawn draw(const Template& tpl, const std::string& which, std::int64_t seed) {
    const WorksheetOptions options{
        .which_level = which, .seed = seed, .solved = true, .crossword_numbers = true};
    auto prepared = prepare_worksheet(tpl, options, FontSearch::from_environment());
    Drawn d;
    d.plan = prepared.plan;
    d.key_pages = prepared.key->pages;
    d.warnings = draw_worksheet(d.canvas, tpl, prepared);
    return d;
}

std::size_t cell_index(double offset, double cell) {
    return static_cast<std::size_t>(std::lround(offset / cell));
}

// The grid as the page draws it: a 1 pt outline for every cell, a grey fill before the outline of
// each blocked one.
struct DrawnGrid {
    double cell = 0;
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<std::vector<bool>> blocked;
};

DrawnGrid grid_on(const RecordingCanvas& c, int page) {
    DrawnGrid grid;
    std::vector<DrawnShape> outlines;
    std::vector<DrawnShape> fills;
    for (const auto& s : c.shapes) {
        if (s.page != page || s.shape != testing::Shape::rect || s.y + s.h > GRID_TOP + 0.5)
            continue;
        (s.fill ? fills : outlines).push_back(s);
    }
    if (outlines.empty())
        return grid;
    grid.cell = outlines.front().w;
    for (const auto& o : outlines) {
        grid.columns = std::max(grid.columns, cell_index(o.x - GRID_LEFT, grid.cell) + 1);
        grid.rows = std::max(grid.rows, cell_index(GRID_TOP - o.y - o.h, grid.cell) + 1);
    }
    grid.blocked.assign(grid.rows, std::vector<bool>(grid.columns, false));
    for (const auto& f : fills) {
        grid.blocked[cell_index(GRID_TOP - f.y - f.h, grid.cell)]
                    [cell_index(f.x - GRID_LEFT, grid.cell)] = true;
    }
    return grid;
}

// The solved copy's letters, each centred in its cell, into the grid's shape.
CrosswordGrid letters_on(const RecordingCanvas& c, int page, const DrawnGrid& shape) {
    CrosswordGrid grid(shape.rows, std::vector<std::string>(shape.columns, "#"));
    for (const auto& t : c.texts_on(page)) {
        if (t.state.fill != ANSWER_INK || t.align != testing::Align::centre)
            continue;
        const auto column = static_cast<std::size_t>((t.x - GRID_LEFT) / shape.cell);
        const auto row = static_cast<std::size_t>((GRID_TOP - t.y) / shape.cell);
        if (row < shape.rows && column < shape.columns)
            grid[row][column] = t.text;
    }
    return grid;
}

// The small numbers at the top left of their cells.
std::map<std::pair<std::size_t, std::size_t>, std::string> numbers_on(const RecordingCanvas& c,
                                                                      int page,
                                                                      const DrawnGrid& shape) {
    std::map<std::pair<std::size_t, std::size_t>, std::string> numbers;
    for (const auto& t : c.texts_on(page)) {
        if (t.state.size != NUMBER_SIZE || t.x > GRID_LEFT + shape.columns * shape.cell)
            continue;
        const auto column = static_cast<std::size_t>((t.x - GRID_LEFT) / shape.cell);
        const auto row = static_cast<std::size_t>((GRID_TOP - t.y) / shape.cell);
        EXPECT_FALSE(numbers.contains({row, column})) << "two numbers in one cell";
        numbers[{row, column}] = t.text;
    }
    return numbers;
}

// The clues under each heading, a broken clue's lines joined: {"Водоравно": {"1. … (5)"}}.
std::map<std::string, std::vector<std::string>> clue_lists_on(const RecordingCanvas& c, int page) {
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<std::string>* list = nullptr;
    double first_x = 0;
    for (const auto& t : c.texts_on(page)) {
        if (t.text == "Водоравно" || t.text == "Отвесно") {
            list = &lists[t.text];
            first_x = -1;
        } else if (list != nullptr && t.state.size == CLUE_SIZE) {
            if (first_x < 0 || std::abs(t.x - first_x) < 0.01) {
                first_x = t.x;
                list->push_back(t.text);
            } else {
                list->back() += " " + t.text;
            }
        }
    }
    return lists;
}

struct Case {
    std::string name;
    Template tpl;
    std::string which;
};

std::vector<Case> cases() {
    return {{"built_in_level_1", DEFAULT_TEMPLATE(), "1"},
            {"built_in_level_2", DEFAULT_TEMPLATE(), "2"},
            {"nature_words_level_1", nature_words(), "1"},
            {"nature_words_level_2", nature_words(), "2"}};
}

class NumberedCrosswords : public ::testing::TestWithParam<Case> {};

// Every run of letters is one word of the clues, with the number of its first cell before its
// clue in the list of its direction; the numbers run in reading order, one a cell; the key lists
// the same words; a word left out is named in the warnings and found nowhere else.
TEST_P(NumberedCrosswords, EveryRunIsAWordWithItsNumberAndClue) {
    const Case& c = GetParam();
    int whole_grids = 0;
    for (std::int64_t seed = 1; seed <= 20; ++seed) {
        const Drawn d = draw(c.tpl, c.which, seed);
        const auto at = std::find_if(d.plan.pages.begin(), d.plan.pages.end(),
                                     [](const PlannedPage& p) { return p.typ == "cross"; });
        ASSERT_NE(at, d.plan.pages.end());
        const auto i = static_cast<std::size_t>(at - d.plan.pages.begin());
        const Json& pairs = at->data;
        const std::string where = c.name + " seed " + std::to_string(seed);

        const DrawnGrid shape = grid_on(d.canvas, static_cast<int>(i));
        ASSERT_GT(shape.rows, 0u) << where;
        EXPECT_NEAR(shape.cell, cm(0.85), 1e-9) << where;
        const CrosswordGrid letters = letters_on(d.canvas, d.solved_page(i), shape);
        for (std::size_t r = 0; r < shape.rows; ++r) {
            for (std::size_t k = 0; k < shape.columns; ++k) {
                EXPECT_EQ(shape.blocked[r][k], letters[r][k] == EMPTY_CELL)
                    << where << ": клетка " << r << ", " << k;
            }
        }
        const auto numbers = numbers_on(d.canvas, static_cast<int>(i), shape);
        auto lists = clue_lists_on(d.canvas, static_cast<int>(i));
        // The solved copy shows the pupil's numbers and lists.
        EXPECT_EQ(numbers_on(d.canvas, d.solved_page(i), shape), numbers) << where;
        EXPECT_EQ(clue_lists_on(d.canvas, d.solved_page(i)), lists) << where;

        std::vector<bool> used(pairs.size(), false);
        std::vector<std::string> key;
        const std::string lead = "[" + at->lvl_label + "] ";
        for (const auto& run : runs_of(letters)) {
            const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const Json& p) {
                return upper(p[0]) == run.text && !used[&p - &pairs[0]];
            });
            ASSERT_NE(pair, pairs.end()) << where << ": „" << run.text << "“ не е дума";
            used[pair - pairs.begin()] = true;
            const auto number = numbers.find({run.row, run.column});
            ASSERT_NE(number, numbers.end()) << where << ": „" << run.text << "“ без номер";
            const std::string heading = run.direction == 'H' ? "Водоравно" : "Отвесно";
            const std::string clue = number->second + ". " + (*pair)[1].get<std::string>() + " (" +
                                     std::to_string(code_point_count(run.text)) + ")";
            auto& list = lists[heading];
            const auto listed = std::find(list.begin(), list.end(), clue);
            EXPECT_NE(listed, list.end()) << where << ": " << heading << " " << clue;
            if (listed != list.end())
                list.erase(listed);
            key.push_back(lead + heading + " " + number->second + ". " +
                          (*pair)[1].get<std::string>() + " → " + (*pair)[0].get<std::string>());
        }
        // No clue without its word in the grid.
        EXPECT_TRUE(lists["Водоравно"].empty() && lists["Отвесно"].empty()) << where;

        // Numbered in reading order: top to bottom, left to right, from 1 without a gap.
        int expected = 0;
        for (const auto& [cell, number] : numbers)
            EXPECT_EQ(number, std::to_string(++expected)) << where;

        std::vector<std::string> listed_in_key;
        for (const auto& line : d.plan.key_lines) {
            if (line.find("Водоравно ") != std::string::npos ||
                line.find("Отвесно ") != std::string::npos)
                listed_in_key.push_back(line);
        }
        std::sort(key.begin(), key.end());
        std::sort(listed_in_key.begin(), listed_in_key.end());
        EXPECT_EQ(listed_in_key, key) << where;

        bool whole = true;
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const std::string word = pairs[p][0];
            const bool warned = std::any_of(d.warnings.begin(), d.warnings.end(), [&](auto& w) {
                return w.find("думата „" + word + "“ не се побира в кръстословицата") !=
                       std::string::npos;
            });
            EXPECT_EQ(warned, !used[p]) << where << ": " << word;
            whole = whole && used[p];
        }
        whole_grids += whole ? 1 : 0;
    }
    // The built-in and the second template's words all find room at every seed.
    EXPECT_EQ(whole_grids, 20) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Templates, NumberedCrosswords, ::testing::ValuesIn(cases()),
                         testing::CaseName());

// A word with no room in any grid: its clue is not printed, the key does not list it, and the
// warning names it; the other five words make the crossword.
TEST(NumberedCrossword, AWordWithNoRoomIsLeftOutAndNamed) {
    const std::string word = "електроцентрала";
    const std::string clue = "Там се прави ток.";
    const Template tpl = testing::default_with("/level1/crossword/5", Json::array({word, clue}));
    for (const bool compact : {false, true}) {
        WorksheetOptions options{.which_level = "1", .crossword_numbers = true, .compact = compact};
        const auto pdf = render_pdf(tpl, options);
        const std::string dropped =
            "думата „" + word + "“ не се побира в кръстословицата и е пропусната";
        ASSERT_EQ(std::count_if(
                      pdf.warnings.begin(), pdf.warnings.end(),
                      [&](const std::string& w) { return w.find(dropped) != std::string::npos; }),
                  1)
            << compact;
        EXPECT_TRUE(pdf.warnings.front().starts_with("Стр. ")) << pdf.warnings.front();

        testing::TempDir dir;
        testing::write_bytes(dir / "w.pdf", pdf.bytes);
        const auto pages = testing::read_words(dir / "w.pdf");
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].text().find("прави ток"), std::string::npos) << p;
            EXPECT_EQ(pages[p].text().find(word), std::string::npos) << p;
        }
        const auto plan = prepare_worksheet(tpl, options, FontSearch::from_environment()).plan;
        EXPECT_EQ(std::count_if(plan.key_lines.begin(), plan.key_lines.end(),
                                [](const std::string& l) {
                                    return l.find("Водоравно ") != std::string::npos ||
                                           l.find("Отвесно ") != std::string::npos;
                                }),
                  5);
    }
}

// Without numbers the key lists every drawn pair, whether the grid holds its word or not.
TEST(NumberedCrossword, WithoutNumbersTheKeyListsEveryDrawnPair) {
    const auto plan = prepare_worksheet(DEFAULT_TEMPLATE(), WorksheetOptions{.which_level = "2"},
                                        FontSearch::from_environment())
                          .plan;
    EXPECT_EQ(plan.key_lines.size(), 36u);
    const auto cross = std::find_if(plan.pages.begin(), plan.pages.end(),
                                    [](const PlannedPage& p) { return p.typ == "cross"; });
    for (const auto& pair : cross->data) {
        const std::string line = "[" + cross->lvl_label + "] " + pair[1].get<std::string>() +
                                 " → " + pair[0].get<std::string>();
        EXPECT_NE(std::find(plan.key_lines.begin(), plan.key_lines.end(), line),
                  plan.key_lines.end())
            << line;
    }
}

}  // namespace
}  // namespace kvilo
