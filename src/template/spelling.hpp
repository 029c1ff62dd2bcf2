#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "template/dictionary.hpp"
#include "template/spelling_words.hpp"

namespace kvilo {

// The template's own words, which are not flagged though the dictionary lacks them (a name that
// starts a sentence, a word of a dialect): the list "known_words" of its "meta".
inline constexpr std::string_view KNOWN_WORDS = "known_words";

// The template's own words, from its meta; none where it has no such list.
std::set<std::string> known_words(const Json& tpl);

// Adds `word` to the template's own words, keeping them in the order added; creates the list in a
// meta object that lacks it. Does nothing where meta is no object or the word is listed already.
void add_known_word(Json& tpl, const std::string& word);

// The words of a text that neither the dictionary nor the template knows.
std::vector<TextWord> unknown_words(std::string_view text, TextKind kind,
                                    const Dictionary& dictionary,
                                    const std::set<std::string>& known);

// A word of the template that neither the dictionary nor the template knows, and where it stands.
struct SpellingWarning {
    Place place;
    std::optional<std::size_t> row;
    int column;
    std::string word;
};

// Every unknown word of the template's texts, in the template's order; a word that a text says
// twice is named once for it.
std::vector<SpellingWarning> check_spelling(const Json& tpl, const Dictionary& dictionary);

// "level1.crossword, ред 3: непозната дума „котак“".
std::string spelling_warning_text(const SpellingWarning& warning);

// Said once, instead of the words, when no dictionary is found: spelling is then not checked.
inline constexpr std::string_view NO_DICTIONARY_TEXT =
    "правописът не е проверен: не намерих българския речник (bg_BG.aff и bg_BG.dic).";

// What a validation says of the template's spelling, a line each: every unknown word, or where
// there is no dictionary, that spelling was not checked.
std::vector<std::string> spelling_report(const Json& tpl, const Dictionary* dictionary);

}  // namespace kvilo
