/*
 * Checks the parts of a template that may be left out: a level's optional pools and the headings
 * at the top. A compile-time table pairs each pool's name with its checker, and most checkers are
 * built from templates in which list_fault walks the rows and an entry rule judges one row. A
 * message grows on its way out: the rule says what is wrong, then the row and the pool are put
 * before it. Absent parts are skipped, and the first fault ends the search.
 */
#include "template/validate_optional.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "template/entry_text.hpp"
#include "template/unicode_text.hpp"
#include "template/validate.hpp"

namespace kvilo {

namespace {

// A message when a rule fails, nothing when it holds.
using Fault = std::optional<std::string>;

// What is wrong with one entry of a list, said after "{level}.{pool}, ред N: ".
using EntryRule = Fault (*)(const Json& entry);

// What is wrong with the text of an entry that is a text, said the same way.
using TextRule = Fault (*)(std::string_view written);

std::string in_quotes(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// A string of nothing but white space is no text, and that includes no-break spaces. is_string has
// to come first, as get_ref throws for a value of another type.
bool is_text(const Json& value) {
    return value.is_string() &&
           !trim_unicode_white_space(value.get_ref<const std::string&>()).empty();
}

// Trims before looking, so a space after the full stop does no harm, but quotes the text as it was
// written. The mark must be the very last character: a sentence that ends with a closing quote
// after its full stop fails, and so does one ending in the single character "…", while three dots
// pass.
Fault end_mark_fault(std::string_view written) {
    const std::string_view sentence = trim_unicode_white_space(written);
    if (sentence.ends_with('.') || sentence.ends_with('?') || sentence.ends_with('!')) {
        return std::nullopt;
    }
    return in_quotes(written) + " не завършва с „.“, „?“ или „!“.";
}

// Compares whole code points, since a Cyrillic letter is two bytes and a search by bytes could
// match half of one. "ма" gives 1, "мама" gives 2 and "ст" gives 0.
std::size_t vowel_count(std::string_view syllable) {
    const auto vowels = split_code_points(SYLLABLE_VOWELS);
    return static_cast<std::size_t>(std::ranges::count_if(
        split_code_points(syllable),
        [&](std::string_view c) { return std::ranges::find(vowels, c) != vowels.end(); }));
}

Fault syllable_fault(std::string_view written) {
    for (const std::string_view syllable : syllables_of(written)) {
        // None is as wrong as two, so a lone consonant split off as a syllable is reported too.
        if (vowel_count(syllable) != 1) {
            return "в " + in_quotes(written) + " сричката " + in_quotes(syllable) +
                   " трябва да има точно една гласна (а, ъ, о, у, е, и, ю, я).";
        }
    }
    return std::nullopt;
}

Fault capital_fault(std::string_view written) {
    // An entry without a single letter, such as a number, fails here as well.
    if (first_letter_is_capital(written)) {
        return std::nullopt;
    }
    return in_quotes(written) + " трябва да започва с главна буква.";
}

// An entry that must be a text, which then answers to `rule`.
template <TextRule rule>
Fault text_entry_fault(const Json& entry) {
    if (!is_text(entry)) {
        return "трябва да е текст.";
    }
    // Handed on with its outer white space, so a rule that minds it has to trim for itself.
    return rule(entry.get_ref<const std::string&>());
}

// A good entry is ["маса", "f"]. The shape test asks only that the gender be a string; its value
// is compared next, exactly, so "F" or "f " gets the message that quotes it.
Fault gender_noun_fault(const Json& entry) {
    if (!entry.is_array() || entry.size() != 2 || !is_text(entry[0]) || !entry[1].is_string()) {
        return "трябва да е [съществително, род].";
    }
    const auto& gender = entry[1].get_ref<const std::string&>();
    if (std::ranges::find(NOUN_GENDERS, gender) != NOUN_GENDERS.end()) {
        return std::nullopt;
    }
    return "родът " + in_quotes(gender) + " трябва да е „m“, „f“ или „n“.";
}

// Both words must be texts and a third element is refused, but nothing here compares the two, so a
// pair of equal words passes.
Fault word_pair_fault(const Json& entry) {
    if (entry.is_array() && entry.size() == 2 && is_text(entry[0]) && is_text(entry[1])) {
        return std::nullopt;
    }
    return "двойката трябва да има точно две думи.";
}

// The first entry of `list` that breaks `rule`, named by its row counted from 1.
Fault first_entry_fault(const Json& list, const std::string& where, EntryRule rule) {
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (auto fault = rule(list[row])) {
            // The entry at index 2 of the capitals in level1 gives "level1.capitals, ред 3: " and
            // then the rule's own words.
            return where + ", ред " + std::to_string(row + 1) + ": " + *fault;
        }
    }
    return std::nullopt;
}

// A pool that is a non-empty list of entries that answer to `rule`.
template <EntryRule rule>
Fault list_fault(const Json& pool, const std::string& where) {
    // A pool that is present but empty is a fault; a level that does without it leaves the member
    // out.
    if (!pool.is_array() || pool.empty()) {
        return where + " трябва да е непразен списък.";
    }
    return first_entry_fault(pool, where, rule);
}

// This pool is an object that carries its own heading, so list_fault does not suit it. Rows are
// counted within pairs, yet the message names only the pool.
Fault word_pairs_fault(const Json& pool, const std::string& where) {
    if (!pool.is_object() || !pool.contains("heading") || !is_text(pool["heading"]) ||
        !pool.contains("pairs") || !pool["pairs"].is_array() || pool["pairs"].empty()) {
        return where + " трябва да има heading (текст) и pairs (непразен списък).";
    }
    return first_entry_fault(pool["pairs"], where, word_pair_fault);
}

// An optional pool and its rules; `where` names the pool in the messages ("level1.syllables").
struct OptionalPoolRule {
    std::string_view member;
    // A plain function pointer, which lets the table be constexpr; each rule is bound as a
    // template argument instead of being captured.
    Fault (*fault)(const Json& pool, const std::string& where);
};

constexpr std::array OPTIONAL_POOL_RULES = {
    OptionalPoolRule{"sentence_marks", list_fault<text_entry_fault<end_mark_fault>>},
    OptionalPoolRule{"syllables", list_fault<text_entry_fault<syllable_fault>>},
    OptionalPoolRule{"capitals", list_fault<text_entry_fault<capital_fault>>},
    OptionalPoolRule{"gender_nouns", list_fault<gender_noun_fault>},
    OptionalPoolRule{"word_pairs", word_pairs_fault},
};

// Stops the build when the table and LEVEL_OPTIONAL differ in a name, in length or in order, so a
// new pool has to be added to both at the same place.
static_assert(std::ranges::equal(OPTIONAL_POOL_RULES, LEVEL_OPTIONAL, {},
                                 &OptionalPoolRule::member),
              "the rules run in the order of the pages");

std::string heading_pools_list() {
    std::string list;
    for (const auto name : HEADING_POOLS) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

}  // namespace

// Expects `lvl` to be an object, which check_level has made sure of.
std::optional<std::string> optional_pools_fault(const Json& lvl, const std::string& lvl_key) {
    for (const auto& rule : OPTIONAL_POOL_RULES) {
        // Only a missing member is skipped: one that is there but null goes to its rule and fails.
        if (!lvl.contains(rule.member)) {
            continue;
        }
        if (auto fault = rule.fault(lvl[rule.member], lvl_key + "." + std::string(rule.member))) {
            return fault;
        }
    }
    return std::nullopt;
}

std::optional<std::string> headings_fault(const Json& tpl) {
    if (!tpl.contains(HEADINGS)) {
        return std::nullopt;
    }
    const Json& headings = tpl[HEADINGS];
    if (!headings.is_object()) {
        return std::string(HEADINGS) + " трябва да е обект.";
    }
    for (const auto& [name, text] : headings.items()) {
        // The name is judged before its text. word_pairs is refused here although it is a pool,
        // because HEADING_POOLS leaves it out. An empty headings object passes.
        if (!is_heading_pool(name)) {
            return std::string(HEADINGS) + ": няма задача " + in_quotes(name) +
                   "; възможни са: " + heading_pools_list() + ".";
        }
        if (!is_text(text)) {
            return std::string(HEADINGS) + "." + name + " трябва да е текст.";
        }
    }
    return std::nullopt;
}

}  // namespace kvilo
