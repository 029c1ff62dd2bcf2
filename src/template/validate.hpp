#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "template/template.hpp"

namespace kvilo {

inline constexpr std::array<std::string_view, 4> REQUIRED_KEYS = {"meta", "questions", "level1",
                                                                  "level2"};

inline constexpr std::array<std::string_view, 11> LEVEL_REQUIRED = {
    "match_pool",     "number_pairs", "ortho_words", "filltext", "order_sentences", "crossword",
    "verb_copy_text", "verb_choose",  "verb_derive", "verb_opp", "verb_cloze"};

// The optional pools of a level, in the order their pages follow the level's other pages. A level
// without one of them has no page for it.
inline constexpr std::array<std::string_view, 5> LEVEL_OPTIONAL = {
    "sentence_marks", "syllables", "capitals", "gender_nouns", "word_pairs"};

// The template's own task headings: an object at the top, named by the pool that feeds each task.
inline constexpr std::string_view HEADINGS = "headings";

// The members HEADINGS may hold. The verb page's copy task is named by verb_copy_text and each of
// its four other tasks by its own pool; word_pairs carries its own heading.
inline constexpr std::array<std::string_view, 15> HEADING_POOLS = {
    "match_pool", "number_pairs",   "ortho_words", "filltext",    "order_sentences",
    "crossword",  "verb_copy_text", "verb_choose", "verb_derive", "verb_opp",
    "verb_cloze", "sentence_marks", "syllables",   "capitals",    "gender_nouns"};

constexpr bool is_heading_pool(std::string_view name) {
    return std::ranges::find(HEADING_POOLS, name) != HEADING_POOLS.end();
}

// The genders of gender_nouns: masculine, feminine, neuter.
inline constexpr std::array<std::string_view, 3> NOUN_GENDERS = {"m", "f", "n"};

// The vowels, either case: each syllable of a syllables entry holds exactly one.
inline constexpr std::string_view SYLLABLE_VOWELS = "аъоуеиюяАЪОУЕИЮЯ";

// The least number of entries validation accepts in each list of a level, named by the member and,
// for the lists inside filltext and verb_cloze, the member's own member: what one level's
// worksheet takes from it.
struct LeastEntries {
    std::string_view member;
    std::string_view field;
    std::size_t least;
};

inline constexpr std::array LEAST_ENTRIES = {
    LeastEntries{"match_pool", "", 12},    LeastEntries{"number_pairs", "", 4},
    LeastEntries{"ortho_words", "", 6},    LeastEntries{"filltext", "sent", 3},
    LeastEntries{"filltext", "ans", 3},    LeastEntries{"order_sentences", "", 6},
    LeastEntries{"crossword", "", 6},      LeastEntries{"verb_choose", "", 4},
    LeastEntries{"verb_derive", "", 8},    LeastEntries{"verb_opp", "", 6},
    LeastEntries{"verb_cloze", "bank", 6}, LeastEntries{"verb_cloze", "ans", 6},
};

// The least for a list of LEAST_ENTRIES; lists that are not named there may be empty.
constexpr std::size_t least_entries(std::string_view member, std::string_view field = "") {
    for (const auto& entry : LEAST_ENTRIES) {
        if (entry.member == member && entry.field == field) {
            return entry.least;
        }
    }
    return 0;
}

inline constexpr std::size_t LEAST_QUESTIONS = 1;
inline constexpr std::size_t LEAST_COPY_TEXT_CHARS = 20;

inline constexpr std::string_view VALID_TEMPLATE_MESSAGE = "Шаблонът изглежда валиден ✅";

struct Validation {
    bool ok;
    std::string msg;
};

// Reports the first rule the value breaks, or success. Never throws.
Validation validate_template(const Json& tpl) noexcept;

}  // namespace kvilo
