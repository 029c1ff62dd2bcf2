#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/choice_delegate.hpp"
#include "app/tables/pool_model.hpp"

namespace kvilo {

// The tables of the template's pools: what each column shows and how typing into it changes a
// row. `place` is where the pool stands in the template.

// A list of texts, one a row ("questions", "filltext.bank").
PoolShape text_list(Place place, const QString& title);

// A list of [a, b] pairs with a column for each value.
PoolShape pair_list(Place place, const QString& first, const QString& second);

// Sentences with a blank in them; a sentence without one is marked.
PoolShape sentence_list(Place place, const QString& title);

// [verb, sentence] pairs; a sentence without a blank is marked.
PoolShape verb_sentence_list(Place place);

// [word, tag] pairs of the matching task; the tag shows by its name ("съществително").
PoolShape match_list(Place place);

// [word, clue] pairs of the crossword; a word the grid cannot hold is marked.
PoolShape crossword_list(Place place);

// [pattern, letter, word] entries: the word is typed, the pattern and the letter are made from it
// and the position of the missing letter.
PoolShape ortho_list(Place place);

// Word-order sentences: typed as usual in one column, as their "|"-separated parts in the other.
PoolShape order_list(Place place);

// Sentences that end in ".", "?" or "!"; a sentence without its end mark is marked.
PoolShape end_mark_list(Place place);

// Words split into syllables by hyphens ("у-чи-ли-ще"); a word with a syllable that has not
// exactly one vowel is marked.
PoolShape syllable_list(Place place);

// Sentences with their capital letters; a sentence that does not start with one is marked.
PoolShape capital_list(Place place);

// [noun, gender] pairs; the gender ("m", "f", "n") shows by its name ("мъжки").
PoolShape gender_list(Place place);

// The values of a missing-letter row, in the order the template holds them.
inline constexpr int ORTHO_PATTERN = 0;
inline constexpr int ORTHO_LETTER = 1;
inline constexpr int ORTHO_WORD = 2;

// The name a tag of the matching task shows by; an unknown tag shows as itself.
QString tag_name(const std::string& tag);

// The tags a matching-task word may take: those the template uses, or the known ones while it
// uses none.
std::vector<Choice> tag_choices(const Json& tpl);

// The genders a noun may take.
std::vector<Choice> gender_choices();

// Which letter of the word a missing-letter row leaves out, when its pattern is the word with one
// letter left out.
std::optional<std::size_t> ortho_row_position(const Json& row);

// Makes a missing-letter row leave out the letter at `position` of its word; other values of the
// row are kept.
void set_ortho_position(Json& row, std::size_t position);

}  // namespace kvilo
