/*
 * Pins down how word and clue pairs become a crossword: which cell and direction each word gets,
 * which words are dropped, and what is refused with an error. Grids are written as rows of text
 * and turned by grid_of into cells, so an expected layout can be compared whole. Most tests go
 * through build_crossword and look at its grid, its placements or both. The steps of can_place,
 * place and the cropping functions are then tested alone on tiny grids, where a single cell
 * decides the result.
 */
#include "generator/crossword.hpp"

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "support/page_checks.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using testing::failure_of;

// A grid written as its rows, one character a cell: "УЧИЛИЩЕ##".
CrosswordGrid grid_of(const std::vector<std::string>& rows) {
    // Rows are split by code point and each cell holds UTF-8 text, because a Cyrillic letter takes
    // two bytes and indexing the std::string would cut it in half.
    CrosswordGrid grid;
    for (const auto& row : rows) {
        grid.emplace_back();
        const auto text = icu::UnicodeString::fromUTF8(row);
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
            std::string cell;
            // toUTF8String appends to its target, so cell has to start empty for every character.
            icu::UnicodeString(text.char32At(i)).toUTF8String(cell);
            grid.back().push_back(cell);
        }
    }
    return grid;
}

// The clue is made from the word as given, before upper-casing, so a case can show that the placed
// word changes ("мост" to "МОСТ") while its clue does not.
Json pairs_of(const std::vector<std::string>& words) {
    Json pairs = Json::array();
    for (const auto& word : words)
        pairs.push_back({word, "описание на " + word});
    return pairs;
}

const Json& default_pairs(const char* level) {
    return DEFAULT_TEMPLATE()[level]["crossword"];
}

// The first word is centred: КОТКА has 5 letters on a side of 9, so it starts at row 9 / 2 = 4 and
// column (9 - 5) / 2 = 2. Later words look for a shared letter. РЕКА cannot cross the first К, at
// column 2, because its А would meet the Н of КНИГА going down or the О of КОТКА going across; the
// К at column 5 takes it, two rows up, at (2, 5).
TEST(BuildCrossword, DefaultLevelOnePairs) {
    const auto crossword = build_crossword(default_pairs("level1"));
    EXPECT_EQ(crossword.grid, grid_of({
                                  "УЧИЛИЩЕ##",
                                  "####Ц####",
                                  "####ВР###",
                                  "###МЕЕ###",
                                  "##КОТКА##",
                                  "##НЛЕА###",
                                  "##ИИ#####",
                                  "##ГВ#####",
                                  "##А######",
                              }));
    // Placements stand as word, row, column, direction and clue. УЧИЛИЩЕ has letters in common
    // with the grid, but each crossing collides or leaves the grid, so it falls back to a free run
    // across the top row.
    const std::vector<Placement> expected = {
        {"КОТКА", 4, 2, 'H', "Домашно животно, което мяука."},
        {"КНИГА", 4, 2, 'V', "Има корица и страници. Четем я."},
        {"РЕКА", 2, 5, 'V', "Тече и има бряг."},
        {"МОЛИВ", 3, 3, 'V', "Пишем с него и го острим."},
        {"ЦВЕТЕ", 1, 4, 'V', "Роза, лале или кокиче."},
        {"УЧИЛИЩЕ", 0, 0, 'H', "Там учим."},
    };
    EXPECT_EQ(crossword.placements, expected);
    EXPECT_EQ(crop_grid(crossword.grid), grid_of({
                                             "УЧИЛИЩЕ",
                                             "####Ц##",
                                             "####ВР#",
                                             "###МЕЕ#",
                                             "##КОТКА",
                                             "##НЛЕА#",
                                             "##ИИ###",
                                             "##ГВ###",
                                             "##А####",
                                         }));
}

// ПРОЗОРЕЦ shows why a letter may be tried more than once: crossing ФОНТАН by its first О would
// start at row 2 and need row 9, while its second О starts at row 0 and ends at row 7. The
// fallback for words without a crossing runs across only: column 0 is empty from top to bottom,
// yet САМОЛЕТ is dropped because no row can take its seven letters.
TEST(BuildCrossword, DefaultLevelTwoPairsDropTheWordWithNoRoom) {
    const auto crossword = build_crossword(default_pairs("level2"));
    EXPECT_EQ(crossword.grid, grid_of({
                                  "##ПЛОЩАД#",
                                  "##Р######",
                                  "##О##Г###",
                                  "##З##Р###",
                                  "#ФОНТАН##",
                                  "##Р##Д###",
                                  "##Е##И###",
                                  "##Ц##Н###",
                                  "##ОБЛАК##",
                              }));
    const auto& clues = default_pairs("level2");
    const std::vector<Placement> expected = {
        {"ФОНТАН", 4, 1, 'H', clues[0][1]},   {"ГРАДИНА", 2, 5, 'V', clues[1][1]},
        {"ПРОЗОРЕЦ", 0, 2, 'V', clues[2][1]}, {"ОБЛАК", 8, 2, 'H', clues[4][1]},
        {"ПЛОЩАД", 0, 2, 'H', clues[5][1]},
    };
    // Ties the gap in the clue indexes, 0, 1, 2, 4, 5, to the dropped word, so a change in the
    // template's order fails here with a clear cause.
    EXPECT_EQ(clues[3][0], "самолет");
    EXPECT_EQ(crossword.placements, expected);
    EXPECT_EQ(crop_grid(crossword.grid), grid_of({
                                             "#ПЛОЩАД",
                                             "#Р#####",
                                             "#О##Г##",
                                             "#З##Р##",
                                             "ФОНТАН#",
                                             "#Р##Д##",
                                             "#Е##И##",
                                             "#Ц##Н##",
                                             "#ОБЛАК#",
                                         }));
}

// Placements alone are compared here, so each case isolates one choice of position.
TEST(BuildCrossword, PlacesEdgeCasesByTheSameRules) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<Placement> placed;  // clues are "описание на {word}" of the input word
    };
    // Several positions follow from arithmetic on the side of 9. A second ФОНТАН going down from
    // row 4 would need row 9, so it goes across, over the first. STRASSE has 7 letters after
    // upper-casing and starts at column (9 - 7) / 2 = 1, which puts its А-shaped letter at column
    // 4, where "A-B C" goes down. Only the first word is centred: when it is dropped, the next one
    // still goes to the top left.
    const Case cases[] = {
        {"a first word longer than the grid is dropped; the next goes to the top left",
         {"електричество", "мост"},
         {{"МОСТ", 0, 0, 'H', "описание на мост"}}},
        {"a first word of nine letters fills the middle row",
         {"гимнастик"},
         {{"ГИМНАСТИК", 4, 0, 'H', "описание на гимнастик"}}},
        {"a later word longer than the grid is dropped",
         {"котка", "електричество", "кит"},
         {{"КОТКА", 4, 2, 'H', "описание на котка"}, {"КИТ", 4, 2, 'V', "описание на кит"}}},
        {"a repeated word lies exactly over its copy when it cannot go down",
         {"фонтан", "фонтан"},
         {{"ФОНТАН", 4, 1, 'H', "описание на фонтан"},
          {"ФОНТАН", 4, 1, 'H', "описание на фонтан"}}},
        {"an empty first word stands at the middle",
         {"", "ум"},
         {{"", 4, 4, 'H', "описание на "}, {"УМ", 0, 0, 'H', "описание на ум"}}},
        {"an empty later word goes to the top left",
         {"котка", ""},
         {{"КОТКА", 4, 2, 'H', "описание на котка"}, {"", 0, 0, 'H', "описание на "}}},
        {"a word sharing no letter goes to the first free run",
         {"котка", "лъв"},
         {{"КОТКА", 4, 2, 'H', "описание на котка"}, {"ЛЪВ", 0, 0, 'H', "описание на лъв"}}},
        {"down is tried before across",
         {"котка", "ко"},
         {{"КОТКА", 4, 2, 'H', "описание на котка"}, {"КО", 4, 2, 'V', "описание на ко"}}},
        {"a later character is tried when the first has no cell",
         {"котка", "мак"},
         {{"КОТКА", 4, 2, 'H', "описание на котка"}, {"МАК", 3, 6, 'V', "описание на мак"}}},
        {"every character takes a cell and full upper-casing may lengthen a word",
         {"straße", "a-b c"},
         {{"STRASSE", 4, 1, 'H', "описание на straße"}, {"A-B C", 4, 4, 'V', "описание на a-b c"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build_crossword(pairs_of(c.words)).placements, c.placed) << c.name;
    }
}

TEST(BuildCrossword, AWordOverItsCopyChangesNoCell) {
    EXPECT_EQ(build_crossword(pairs_of({"фонтан", "фонтан"})).grid,
              build_crossword(pairs_of({"фонтан"})).grid);
}

// With side 5 the row is 5 / 2 = 2 and the column (5 - 2) / 2 = 1, both rounded down.
TEST(BuildCrossword, TheGridHasTheGivenSide) {
    const auto crossword = build_crossword(pairs_of({"ум"}), 5);
    EXPECT_EQ(crossword.grid, grid_of({"#####", "#####", "#УМ##", "#####", "#####"}));
}

TEST(BuildCrossword, SamePairsGiveTheSameCrossword) {
    for (const char* level : {"level1", "level2"}) {
        const auto first = build_crossword(default_pairs(level));
        const auto second = build_crossword(default_pairs(level));
        EXPECT_EQ(first.grid, second.grid) << level;
        EXPECT_EQ(first.placements, second.placements) << level;
    }
}

// Words and clues are numbered from 1 in the messages, so the second pair is "дума 2" or "описание
// 2".
TEST(BuildCrossword, RefusesPairsItCannotRead) {
    const std::string lead = "Невалидно съдържание на кръстословицата: ";
    struct Case {
        Json pairs;
        std::string fault;
    };
    // A Json brace list whose items are all pairs led by a text turns into an object. Cases of
    // that shape therefore call Json::array to stay lists; the others hold an item that already
    // prevents it.
    const Case cases[] = {
        {"котка", "crossword трябва да е списък."},
        {nullptr, "crossword трябва да е списък."},
        {Json::array(), "crossword трябва да има поне една двойка [дума, описание]."},
        {{{"котка", "Мяука."}, {3, "Три."}}, "дума 2 трябва да е текст."},
        {Json::array({{"котка", "Мяука."}, {"куче", nullptr}}), "описание 2 трябва да е текст."},
        {{{"котка", "Мяука."}, {"куче"}}, "описание 2 трябва да е текст."},
        {{{"котка", "Мяука."}, "куче"}, "дума 2 трябва да е текст."},
        {{{"котка", "Мяука."}, {Json::object(), "Лае."}}, "дума 2 трябва да е текст."},
        {Json::array({{"котка", "Мяука."}, {"к\xff", "Лае."}}),
         "дума 2 не може да се изпише с главни букви."},
    };
    for (const auto& c : cases) {
        // The call sits in a lambda so that it runs, and throws, inside failure_of.
        EXPECT_EQ(failure_of([&] { build_crossword(c.pairs); }), lead + c.fault);
    }
}

TEST(CanPlace, EveryCellInsideAndEmptyOrAlike) {
    const auto grid = grid_of({"###", "#К#", "###"});
    const std::vector<std::string> ko = {"К", "О"};
    struct Case {
        const char* name;
        // Start row and column, then the step for each letter: 0, 1 goes across and 1, 0 goes
        // down.
        int r, c, dr, dc;
        bool fits;
    };
    // The lone К in the middle decides the letter cases: from (1, 0) across, О would land on it
    // and is refused. The starts at -1 have their second letter inside the grid, so they fail only
    // if the first cell is checked too.
    const Case cases[] = {
        {"across through the same letter", 1, 1, 0, 1, true},
        {"down through the same letter", 1, 1, 1, 0, true},
        {"on empty cells only", 0, 0, 0, 1, true},
        {"against another letter", 1, 0, 0, 1, false},
        {"past the right edge", 0, 2, 0, 1, false},
        {"past the bottom edge", 2, 0, 1, 0, false},
        {"starting above the grid", -1, 0, 1, 0, false},
        {"starting left of the grid", 0, -1, 0, 1, false},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(can_place(grid, 3, ko, k.r, k.c, k.dr, k.dc), k.fits) << k.name;
    }
    // With no letters there is no cell to check, so even a start outside the grid passes.
    EXPECT_TRUE(can_place(grid, 3, {}, 5, 5, 0, 1)) << "an empty word fits anywhere";
}

// The О replaces the К in the middle: place does not check for conflicts, so a caller has to ask
// can_place first.
TEST(Place, WritesEachCharacterAlongTheStep) {
    auto grid = grid_of({"###", "#К#", "###"});
    place(grid, {"К", "О", "Т"}, 0, 1, 1, 0);
    EXPECT_EQ(grid, grid_of({"#К#", "#О#", "#Т#"}));
}

TEST(CropGrid, KeepsTheRectangleThatHoldsLetters) {
    struct Case {
        std::vector<std::string> grid, cropped;
        GridOrigin origin;  // of the cropped grid in the whole one
    };
    // A grid without letters is kept whole with origin 0, 0. Otherwise the origin is row, then
    // column: letters at (1, 3) and (2, 2) give {1, 2}, the corner of their rectangle, though that
    // cell itself is empty.
    const Case cases[] = {
        {{"###", "###", "###"}, {"###", "###", "###"}, {0, 0}},
        {{"####", "#УМ#", "####"}, {"УМ"}, {1, 1}},
        {{"А###", "####", "###Б"}, {"А###", "####", "###Б"}, {0, 0}},
        {{"####", "#А##", "##Б#", "####"}, {"А#", "#Б"}, {1, 1}},
        {{"####", "###А", "##Б#"}, {"#А", "Б#"}, {1, 2}},
        {{"#"}, {"#"}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crop_grid(grid_of(c.grid)), grid_of(c.cropped)) << c.grid.size();
        EXPECT_EQ(crop_origin(grid_of(c.grid)), c.origin) << c.grid.size();
    }
}

TEST(CropGrid, LeavesTheBuildersGridAsItWas) {
    const auto crossword = build_crossword(pairs_of({"ум"}));
    const auto before = crossword.grid;
    crop_grid(crossword.grid);
    EXPECT_EQ(crossword.grid, before);
}

}  // namespace
}  // namespace kvilo
