/*
 * Finds the words in a template's texts that neither the dictionary nor the template's own list
 * accepts, and words them as warnings. The list stands in "meta" under KNOWN_WORDS; add_known_word
 * writes it and known_words reads it, so an added word counts from the next check. check_spelling
 * reads the list once, runs unknown_words on each text and keeps where each word stands.
 * spelling_report turns the result into lines.
 */
#include "template/spelling.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

const Json* known_list(const Json& tpl) {
    // The membership test must come first: operator[] on a constant object requires the key to
    // exist.
    if (!tpl.is_object() || !tpl.contains("meta") || !tpl["meta"].is_object()) {
        return nullptr;
    }
    const auto list = tpl["meta"].find(KNOWN_WORDS);
    return list != tpl["meta"].end() && list->is_array() ? &*list : nullptr;
}

// A word that starts a sentence is capitalised; the template may list it in small letters.
std::string with_small_first_letter(std::string_view word) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(word.data());
    std::int32_t end = 0;
    UChar32 c = 0;
    U8_NEXT(s, end, static_cast<std::int32_t>(word.size()), c);
    // U8_NEXT gives a negative value for malformed UTF-8; such a word is compared unchanged.
    if (c < 0) {
        return std::string(word);
    }
    std::array<char, U8_MAX_LENGTH> small{};
    std::int32_t length = 0;
    // One code point always fits.
    U8_APPEND_UNSAFE(small.data(), length, u_tolower(c));
    // `end` counts the bytes of the original letter and `length` those of the small one. They are
    // kept apart because the two can differ in size.
    return std::string(small.data(), static_cast<std::size_t>(length)) +
           std::string(word.substr(static_cast<std::size_t>(end)));
}

}  // namespace

std::set<std::string> known_words(const Json& tpl) {
    std::set<std::string> words;
    if (const Json* list = known_list(tpl)) {
        for (const Json& word : *list) {
            if (word.is_string()) {
                words.insert(word.get<std::string>());
            }
        }
    }
    return words;
}

void add_known_word(Json& tpl, const std::string& word) {
    if (!tpl.is_object() || !tpl.contains("meta") || !tpl["meta"].is_object()) {
        return;
    }
    // Creates a null member when the list is absent. That, like any value that is not an array, is
    // replaced by an empty list below.
    Json& list = tpl["meta"][KNOWN_WORDS];
    if (!list.is_array()) {
        list = Json::array();
    }
    if (std::find(list.begin(), list.end(), Json(word)) == list.end()) {
        list.push_back(word);
    }
}

std::vector<TextWord> unknown_words(std::string_view text, TextKind kind,
                                    const Dictionary& dictionary,
                                    const std::set<std::string>& known) {
    std::vector<TextWord> unknown;
    const auto is_known = [&known](const std::string& word) {
        // Works one way only: a listed "котка" also accepts "Котка", but a listed "Тони" does not
        // accept "тони".
        return known.contains(word) || known.contains(with_small_first_letter(word));
    };
    for (const TextWord& place : words_to_check(text, kind)) {
        const std::string written(text.substr(place.offset, place.length));
        const std::string word = looked_up_word(text, place, kind);
        // A word split into syllables may be listed as the page shows it, or whole.
        if (!is_known(written) && !is_known(word) && !dictionary.knows(word)) {
            // The place is kept, not the word, so a caller can still find it in the text.
            unknown.push_back(place);
        }
    }
    return unknown;
}

std::vector<SpellingWarning> check_spelling(const Json& tpl, const Dictionary& dictionary) {
    const std::set<std::string> known = known_words(tpl);
    std::vector<SpellingWarning> warnings;
    for (const SpelledText& spelled : spelled_texts(tpl)) {
        // Starts afresh for each text: a word repeated within one text is reported once, but again
        // for another text.
        std::set<std::string> named;
        for (const TextWord& place : unknown_words(spelled.text, spelled.kind, dictionary, known)) {
            std::string word = looked_up_word(spelled.text, place, spelled.kind);
            // insert copies the word, so it can still be moved into the warning.
            if (named.insert(word).second) {
                warnings.push_back({spelled.place, spelled.row, spelled.column, std::move(word)});
            }
        }
    }
    return warnings;
}

std::string spelling_warning_text(const SpellingWarning& warning) {
    // The place is joined with dots, as in "level1.match_pool". Rows are stored from 0 and shown
    // from 1.
    std::string where = join_texts(warning.place, ".");
    if (warning.row) {
        where += ", ред " + std::to_string(*warning.row + 1);
    }
    return where + ": непозната дума „" + warning.word + "“";
}

std::vector<std::string> spelling_report(const Json& tpl, const Dictionary* dictionary) {
    if (dictionary == nullptr) {
        // An empty report means that no unknown word was found, so a missing dictionary needs a
        // line of its own.
        return {std::string(NO_DICTIONARY_TEXT)};
    }
    std::vector<std::string> lines;
    for (const SpellingWarning& warning : check_spelling(tpl, *dictionary)) {
        lines.push_back(spelling_warning_text(warning));
    }
    return lines;
}

}  // namespace kvilo
