#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "template/template.hpp"

namespace kvilo {

// Where a list or a text stands in a template: the member names from the top, as in
// {"level1", "filltext", "sent"}.
using Place = std::vector<std::string>;

// A cell of a list whose rows are texts, not [a, b] arrays.
inline constexpr int WHOLE_ROW = -1;

// The value at `place`, or nothing when a step of the way is absent or not an object.
const Json* value_at(const Json& tpl, const Place& place);

// Rows of the list at `place`; none when it is absent or not a list.
std::size_t row_count(const Json& tpl, const Place& place);

// Whether rows can be added at `place`: it holds a list, or nothing yet in an object.
bool takes_rows(const Json& tpl, const Place& place);

// The row at `row` of the list at `place`, or nothing past its end.
const Json* row_value(const Json& tpl, const Place& place, std::size_t row);
Json* row_value(Json& tpl, const Place& place, std::size_t row);

// What a table shows in a cell of a row: a text as itself, any other value in its JSON text,
// nothing for a value that is absent. `column` is an index into an [a, b] row, or WHOLE_ROW.
std::string element_text(const Json& row, int column);

// Writes a text into a cell of a row. A row that is not an array when a column is asked for
// becomes one of empty texts; a short row is padded with empty texts.
void set_element_text(Json& row, int column, const std::string& text);

// Inserts `blank` before `row` (at the end when `row` is the row count), creating the list when
// the place holds nothing yet.
void insert_row(Json& tpl, const Place& place, std::size_t row, Json blank);

void remove_row(Json& tpl, const Place& place, std::size_t row);

// Moves the row at `from` to stand at `to`; the rows between shift by one.
void move_row(Json& tpl, const Place& place, std::size_t from, std::size_t to);

// The text at `place`, or empty when it holds no text.
std::string text_at(const Json& tpl, const Place& place);

// Writes a text at `place`, in an object that is already there.
void set_text(Json& tpl, const Place& place, const std::string& text);

// The tags of the word pairs in both levels' match_pool, each once, in the order first used.
std::vector<std::string> match_tags(const Json& tpl);

}  // namespace kvilo
