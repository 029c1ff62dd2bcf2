/*
 * Checks a template from the outside in and stops at the first broken rule: the top object and its
 * required keys, the questions, level1, level2 and last the headings. Each check returns a message
 * or nothing, and validate_template turns that into a Validation. The order matters for more than
 * the choice of message, because later checks index members whose presence an earlier one has
 * established. The least sizes come from LEAST_ENTRIES, while the Bulgarian messages spell their
 * numbers out.
 */
#include "template/validate.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "template/unicode_text.hpp"
#include "template/validate_optional.hpp"

namespace kvilo {

namespace {

// A message when a rule fails, nothing when it holds.
using Fault = std::optional<std::string>;

// Gathers all absent names, not just the first, so that one message lists them: without
// ortho_words and crossword the result is "crossword, ortho_words". An empty result means that
// nothing is missing. A member holding null counts as present and is left to the checks of its
// shape.
template <std::size_t N>
std::string missing_members(const Json& object, const std::array<std::string_view, N>& names) {
    std::vector<std::string_view> missing;
    for (const auto name : names) {
        if (!object.contains(name)) {
            missing.push_back(name);
        }
    }
    // Member names are ASCII, so byte order is code-point order.
    std::sort(missing.begin(), missing.end());
    std::string joined;
    for (const auto name : missing) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += name;
    }
    return joined;
}

// The type is asked first because size() also answers for an object, with the number of its
// members.
bool is_array_of_at_least(const Json& value, std::size_t n) {
    return value.is_array() && value.size() >= n;
}

// An absent name must not be used to index a const object, so contains guards the second half.
bool has_array(const Json& object, std::string_view name) {
    return object.contains(name) && object[name].is_array();
}

// A level's pools with their messages, in the order the rules run.
struct PoolRule {
    std::string_view member;
    // Joined straight onto the member's name, so it has to begin with a space.
    std::string_view message;
};

// Looks only at the kind and length of the list, not at its entries: 12 entries in match_pool pass
// and 11 fail. The number in the message is not taken from the table, so a change to one calls for
// a change to the other.
Fault check_pool(const Json& lvl, const std::string& lvl_key, const PoolRule& rule) {
    if (is_array_of_at_least(lvl[rule.member], least_entries(rule.member))) {
        return std::nullopt;
    }
    return lvl_key + "." + std::string(rule.member) + std::string(rule.message);
}

Fault check_filltext(const Json& lvl, const std::string& lvl_key) {
    const Json& fill = lvl["filltext"];
    // bank only has to be a list and may be empty; sent and ans also have a least size, checked
    // below once they are known to be lists.
    if (!fill.is_object() || !has_array(fill, "bank") || !has_array(fill, "sent") ||
        !has_array(fill, "ans")) {
        return lvl_key + ".filltext трябва да има bank/sent/ans (списъци).";
    }
    if (fill["sent"].size() < least_entries("filltext", "sent") ||
        fill["ans"].size() < least_entries("filltext", "ans")) {
        return lvl_key + ".filltext трябва да има поне 3 изречения и 3 отговора.";
    }
    return std::nullopt;
}

// Counts code points, not bytes, since a Cyrillic letter takes two bytes in UTF-8: ten such
// letters are 20 bytes but only 10 characters, and fail. Outer white space is trimmed first so
// that padding cannot make up the length.
Fault check_copy_text(const Json& lvl, const std::string& lvl_key) {
    const Json& text = lvl["verb_copy_text"];
    if (text.is_string() && code_point_count(trim_unicode_white_space(
                                text.get_ref<const std::string&>())) >= LEAST_COPY_TEXT_CHARS) {
        return std::nullopt;
    }
    return lvl_key + ".verb_copy_text трябва да е текст.";
}

Fault check_cloze(const Json& lvl, const std::string& lvl_key) {
    const Json& cloze = lvl["verb_cloze"];
    if (!cloze.is_object() || !has_array(cloze, "bank") || !has_array(cloze, "ans") ||
        !cloze.contains("text") || !cloze["text"].is_string()) {
        return lvl_key + ".verb_cloze трябва да има bank/ans (списъци) и text (стринг).";
    }
    // The text itself may be of any length; only the two lists have a least size.
    if (cloze["bank"].size() < least_entries("verb_cloze", "bank") ||
        cloze["ans"].size() < least_entries("verb_cloze", "ans")) {
        return lvl_key + ".verb_cloze трябва да има поне 6 думи.";
    }
    return std::nullopt;
}

Fault check_level(const Json& tpl, const std::string& lvl_key) {
    const Json& lvl = tpl[lvl_key];
    if (!lvl.is_object()) {
        return lvl_key + " трябва да е обект.";
    }
    // Past this point each required pool can be indexed without asking whether it is there.
    if (const auto missing = missing_members(lvl, LEVEL_REQUIRED); !missing.empty()) {
        return "В " + lvl_key + " липсват: " + missing;
    }
    const auto pool = [&](const PoolRule& rule) { return check_pool(lvl, lvl_key, rule); };
    // Wrapped in callables so that a check runs only when those before it have passed. The order
    // here decides what is reported: with match_pool and verb_opp both too short, only match_pool
    // is named.
    for (const auto& check : std::initializer_list<std::function<Fault()>>{
             [&] {
                 return pool({"match_pool", " трябва да има поне 12 елемента."});
             },
             [&] {
                 return pool({"number_pairs", " трябва да има поне 4 двойки."});
             },
             [&] {
                 return pool({"ortho_words", " трябва да има поне 6 думи."});
             },
             [&] { return check_filltext(lvl, lvl_key); },
             [&] {
                 return pool({"order_sentences", " трябва да има поне 6 изречения."});
             },
             [&] {
                 return pool({"crossword", " трябва да има поне 6 думи."});
             },
             [&] { return check_copy_text(lvl, lvl_key); },
             [&] {
                 return pool({"verb_choose", " трябва да има поне 4 елемента."});
             },
             [&] {
                 return pool({"verb_derive", " трябва да има поне 8 елемента."});
             },
             [&] {
                 return pool({"verb_opp", " трябва да има поне 6 елемента."});
             },
             [&] { return check_cloze(lvl, lvl_key); },
             [&] { return optional_pools_fault(lvl, lvl_key); },
         }) {
        if (auto fault = check()) {
            return fault;
        }
    }
    return std::nullopt;
}

Fault check_template(const Json& tpl) {
    if (!tpl.is_object()) {
        return "Шаблонът трябва да е JSON обект ({}).";
    }
    if (const auto missing = missing_members(tpl, REQUIRED_KEYS); !missing.empty()) {
        return "Липсват ключове: " + missing;
    }
    if (!is_array_of_at_least(tpl["questions"], LEAST_QUESTIONS)) {
        return "Полето questions трябва да е непразен списък.";
    }
    // Both levels must hold even if a worksheet will use just one, as the level chosen for
    // printing is not known here.
    for (const std::string lvl_key : {"level1", "level2"}) {
        if (auto fault = check_level(tpl, lvl_key)) {
            return fault;
        }
    }
    return headings_fault(tpl);
}

}  // namespace

Validation validate_template(const Json& tpl) noexcept {
    try {
        if (auto fault = check_template(tpl)) {
            return {false, std::move(*fault)};
        }
        return {true, std::string(VALID_TEMPLATE_MESSAGE)};
    } catch (...) {
        // Only allocation can fail above; there is no better answer than refusing the template.
        return {false, "Шаблонът не може да бъде проверен."};
    }
}

}  // namespace kvilo
