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

bool is_word_character(UChar32 c) {
    return c == U'_' || (U_GET_GC_MASK(c) & WORD_CATEGORIES) != 0;
}

std::string norm_text(std::string_view w) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(w.data());
    const auto length = static_cast<std::int32_t>(w.size());
    icu::UnicodeString kept;
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c >= 0 && is_word_character(c)) {
            kept.append(c);
        }
    }
    // Removal comes first, then the full lower-case mapping, independent of any locale.
    kept.toLower(icu::Locale::getRoot());
    std::string key;
    kept.toUTF8String(key);
    return key;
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
