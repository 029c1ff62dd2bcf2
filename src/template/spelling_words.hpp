#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "template/pool_rows.hpp"

namespace kvilo {

// How the words of a template's text are read for spelling.
enum class TextKind {
    // A word of a list, or a few ("се радваха"): a capital letter marks a name.
    words,
    // Sentences: a capital letter marks a name except on the first word of a sentence.
    sentences,
    // A word split into syllables by hyphens ("у-чи-ли-ще"), read whole without them; a capital
    // letter marks a name.
    syllables,
};

// A word of a text that the dictionary must know: its place in the text, in bytes.
struct TextWord {
    std::size_t offset;
    std::size_t length;

    friend bool operator==(const TextWord&, const TextWord&) = default;
};

// The words of `text` to look up: runs of letters, joined by hyphens ("по-голям"). Blanks
// ("__________"), bars, marks and words with digits in them are no words to look up, nor are
// names: a capitalised word that is not the first of its sentence.
std::vector<TextWord> words_to_check(std::string_view text, TextKind kind);

// The word at `word` in `text` as the dictionary reads it: the syllables of a word split into
// them joined again ("училище"), any other word as written.
std::string looked_up_word(std::string_view text, const TextWord& word, TextKind kind);

// A text of the template that is read for spelling: where it stands, which value of its row
// (WHOLE_ROW for a row that is a text, or for a text that is no list's row), and how it is read.
struct SpelledText {
    Place place;
    std::optional<std::size_t> row;  // nothing for a text that is no list's row
    int column;
    std::string_view text;
    TextKind kind;
};

// How the texts at `place` (a list's, value `column` of its rows) are read, or nothing for texts
// that are not spelled: the missing-letter patterns and letters, the tags, the meta data.
std::optional<TextKind> spelled_kind(const Place& place, int column);

// Every text of the template that is read for spelling, in the template's order, its headings
// after both levels. A value that is
// not where the template's structure has it is passed over.
std::vector<SpelledText> spelled_texts(const Json& tpl);

}  // namespace kvilo
