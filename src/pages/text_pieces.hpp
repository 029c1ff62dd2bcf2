#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "template/unicode_text.hpp"

namespace kvilo {

// The pieces between separators, empty ones included: "a||b" gives "a", "", "b".
std::vector<std::string> split_text(std::string_view text, char separator);

// The parts of a word-order sentence between its bars, trimmed; a part that is only white space
// is no part, so a run of bars and spaces separates like one bar. The pupil copies them: a mark
// held apart from its word ("вечер .", as templates once wrote the final mark) is shown on it.
std::vector<std::string> sentence_parts(std::string_view sentence);

// The text without the spaces that stand before a closing mark: "вечер ." gives "вечер.", as the
// pupil writes it.
std::string closed_up(std::string text);

// The text with the spaces just inside its brackets made no-break spaces: "( // )" stands on one
// line, never "( //" on one and ")." on the next.
std::string with_brackets_held(std::string text);

// "котка —": an entry whose answer goes on the line after it.
std::vector<std::string> with_dash(std::span<const std::string> words);

}  // namespace kvilo
