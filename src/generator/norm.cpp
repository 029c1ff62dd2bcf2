#include "generator/norm.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "template/template_text.hpp"

namespace kvilo {

namespace {

constexpr std::uint32_t WORD_CATEGORIES = U_GC_L_MASK | U_GC_N_MASK;

// The two characters whose full lower-case mapping, locale aside, is not their simple one:
// İ becomes two characters, and Σ takes its final form at a word's end.
constexpr UChar32 CAPITAL_I_WITH_DOT = 0x0130;
constexpr UChar32 CAPITAL_SIGMA = 0x03A3;

bool is_word_character(UChar32 c) {
    return c == U'_' || (U_GET_GC_MASK(c) & WORD_CATEGORIES) != 0;
}

bool lowers_simply(UChar32 c) {
    return c != CAPITAL_I_WITH_DOT && c != CAPITAL_SIGMA;
}

// Calls `each` with every word character of UTF-8 `w`, skipping malformed bytes.
template <class Each>
void for_each_word_character(std::string_view w, Each each) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(w.data());
    const auto length = static_cast<std::int32_t>(w.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c >= 0 && is_word_character(c)) {
            each(c);
        }
    }
}

// The key through the full lower-case mapping of the whole kept text, which sees each
// character's neighbours.
std::string norm_in_context(std::string_view w) {
    icu::UnicodeString kept;
    for_each_word_character(w, [&](UChar32 c) { kept.append(c); });
    // Removal comes first, then the full lower-case mapping, independent of any locale.
    kept.toLower(icu::Locale::getRoot());
    std::string key;
    kept.toUTF8String(key);
    return key;
}

std::string norm_text(std::string_view w) {
    std::string key;
    key.reserve(w.size());
    bool simple = true;
    for_each_word_character(w, [&](UChar32 c) {
        simple = simple && lowers_simply(c);
        std::uint8_t bytes[U8_MAX_LENGTH];
        std::int32_t size = 0;
        U8_APPEND_UNSAFE(bytes, size, u_tolower(c));
        key.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    });
    // Character by character gives the same key for every text without those two characters.
    return simple ? key : norm_in_context(w);
}

}  // namespace

std::string norm(const Json& w) {
    if (w.is_string()) {
        return norm_text(w.get_ref<const std::string&>());
    }
    return norm_text(w.is_number() ? number_text(w)
                                   : w.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace kvilo
