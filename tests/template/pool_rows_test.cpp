/*
 * Tests the functions that read and edit the lists inside a template's JSON. A Place names a list
 * by the keys that lead to it, and a row and column then pick the cell. Reading where nothing
 * exists gives a null pointer, an empty text or a count of 0. Edits that do not fit leave the tree
 * as it was, except that an insertion past the end appends.
 */
#include "template/pool_rows.hpp"

#include <gtest/gtest.h>

#include "template/default_template.hpp"
#include "template/template_text.hpp"

namespace kvilo {
namespace {

// The two shapes of row: MATCH holds pairs of a word and its tag, read by column, and BANK holds
// plain texts, read with WHOLE_ROW.
const Place MATCH{"level1", "match_pool"};
const Place BANK{"level2", "filltext", "bank"};

// The text of a cell, or "(none)" past the end of the list.
std::string cell_text(const Json& tpl, const Place& place, std::size_t row, int column) {
    const Json* value = row_value(tpl, place, row);
    return value != nullptr ? element_text(*value, column) : "(none)";
}

// The row must exist: unlike cell_text, this does not check the pointer from row_value.
void set_cell(Json& tpl, const Place& place, std::size_t row, int column, const std::string& text) {
    set_element_text(*row_value(tpl, place, row), column, text);
}

TEST(PoolRows, ReadsCellsOfPairsAndOfTexts) {
    const Json& tpl = DEFAULT_TEMPLATE();
    EXPECT_EQ(row_count(tpl, MATCH), 16u);
    EXPECT_EQ(cell_text(tpl, MATCH, 8, 0), "добър");
    EXPECT_EQ(cell_text(tpl, MATCH, 8, 1), "adj_m");
    EXPECT_EQ(cell_text(tpl, BANK, 2, WHOLE_ROW), "Никол");
    EXPECT_EQ(cell_text(tpl, BANK, 6, WHOLE_ROW), "(none)");
    // verb_copy_text is a text and not a list, so it has no rows.
    EXPECT_EQ(row_value(tpl, {"level1", "verb_copy_text"}, 0), nullptr);
    EXPECT_EQ(row_count(tpl, {"questions"}), 7u);
    EXPECT_EQ(row_count(tpl, {"level3", "match_pool"}), 0u);
}

// A row that is not a list acts as its own column 0: the 7 reads as "7" there and as empty text in
// column 1. A missing cell is empty as well, while a null that is present reads "null".
TEST(PoolRows, ShowsValuesThatAreNoTextsInTheirJsonText) {
    const Json tpl = Json::parse(R"({"p": [["дума", 5, null], 7, {"a": 1}]})");
    EXPECT_EQ(cell_text(tpl, {"p"}, 0, 1), "5");
    EXPECT_EQ(cell_text(tpl, {"p"}, 0, 2), "null");
    EXPECT_EQ(cell_text(tpl, {"p"}, 0, 3), "");
    EXPECT_EQ(cell_text(tpl, {"p"}, 1, 0), "7");
    EXPECT_EQ(cell_text(tpl, {"p"}, 1, 1), "");
    EXPECT_EQ(cell_text(tpl, {"p"}, 2, WHOLE_ROW), "{\n  \"a\": 1\n}");
}

TEST(PoolRows, WritesCellsAndKeepsWhatTheRowHoldsBeyondThem) {
    Json tpl = Json::parse(R"({"p": [["a", "b", "extra"], "lone", ["x"]]})");
    set_cell(tpl, {"p"}, 0, 1, "в");
    // Writing column 1 of a row that is a plain text turns it into a pair with an empty first
    // cell, so "lone" is not kept.
    set_cell(tpl, {"p"}, 1, 1, "г");
    set_cell(tpl, {"p"}, 2, 1, "д");
    EXPECT_EQ(tpl, Json::parse(R"({"p": [["a", "в", "extra"], ["", "г"], ["x", "д"]]})"));
}

// The target of a move is the row's index afterwards: moving 0 to 2 turns a, b, c, d into b, c, a,
// d. With an index of 99, the insertion appends and the removal and the move do nothing.
TEST(PoolRows, InsertsRemovesAndMovesRows) {
    Json tpl = Json::parse(R"({"m": 1, "p": ["a", "b", "c", "d"], "z": 2})");
    move_row(tpl, {"p"}, 0, 2);
    EXPECT_EQ(tpl["p"], Json::parse(R"(["b", "c", "a", "d"])"));
    move_row(tpl, {"p"}, 3, 1);
    EXPECT_EQ(tpl["p"], Json::parse(R"(["b", "d", "c", "a"])"));
    insert_row(tpl, {"p"}, 1, "нов");
    insert_row(tpl, {"p"}, 99, "край");
    remove_row(tpl, {"p"}, 0);
    remove_row(tpl, {"p"}, 99);
    move_row(tpl, {"p"}, 0, 99);
    EXPECT_EQ(template_json_text(tpl),
              template_json_text(
                  Json::parse(R"({"m": 1, "p": ["нов", "d", "c", "a", "край"], "z": 2})")));
}

// insert_row follows takes_rows: it creates the missing list in level1, but does not replace the 5
// or the "no" that stand in the way.
TEST(PoolRows, CreatesAMissingListOnlyInsideAnObject) {
    Json tpl = Json::parse(R"({"level1": {"x": 1}, "level2": 5, "level3": {"crossword": "no"}})");
    EXPECT_TRUE(takes_rows(tpl, {"level1", "crossword"}));
    EXPECT_FALSE(takes_rows(tpl, {"level2", "crossword"}));
    EXPECT_FALSE(takes_rows(tpl, {"level3", "crossword"}));
    insert_row(tpl, {"level1", "crossword"}, 0, Json::array({"", ""}));
    insert_row(tpl, {"level2", "crossword"}, 0, Json::array({"", ""}));
    insert_row(tpl, {"level3", "crossword"}, 0, Json::array({"", ""}));
    EXPECT_EQ(tpl, Json::parse(R"({"level1": {"x": 1, "crossword": [["", ""]]}, "level2": 5,
                                   "level3": {"crossword": "no"}})"));
}

TEST(PoolRows, ReadsAndWritesTexts) {
    Json tpl = DEFAULT_TEMPLATE();
    const Place copy{"level1", "verb_copy_text"};
    // The length is in bytes: seven Cyrillic letters of two bytes each and one space make 15.
    EXPECT_EQ(text_at(tpl, copy).substr(0, 15), "В неделя");
    set_text(tpl, copy, "ред 1\nред 2");
    EXPECT_EQ(tpl["level1"]["verb_copy_text"], "ред 1\nред 2");
    EXPECT_EQ(text_at(tpl, {"level1", "match_pool"}), "");
    // A text is not written under a level that does not exist, and the level is not created for
    // it.
    set_text(tpl, {"level9", "verb_copy_text"}, "няма");
    EXPECT_FALSE(tpl.contains("level9"));
}

TEST(PoolRows, CollectsTheMatchTagsInTheOrderFirstUsed) {
    EXPECT_EQ(match_tags(DEFAULT_TEMPLATE()),
              (std::vector<std::string>{"noun", "adj_m", "adj_f", "adj_n", "adj_pl"}));
    // Only a text in the second cell is a tag, so ["c"], "d" and ["e", 1] give none. The "b" in
    // level2 was already met in level1 and is not listed again.
    const Json odd = Json::parse(
        R"({"level1": {"match_pool": [["a", "b"], ["c"], "d", ["e", 1]]},
            "level2": {"match_pool": [["f", "verb"], ["g", "b"]]}})");
    EXPECT_EQ(match_tags(odd), (std::vector<std::string>{"b", "verb"}));
}

}  // namespace
}  // namespace kvilo
