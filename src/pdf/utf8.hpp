#pragma once

#include <unicode/utf8.h>

#include <cstdint>
#include <string_view>

namespace kvilo::pdf {

// Calls `each` with every code point of UTF-8 `text`; a malformed sequence gives U+FFFD.
template <typename Each>
void for_each_code_point(std::string_view text, Each each) {
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 ch = 0;
        U8_NEXT(text.data(), i, length, ch);
        each(static_cast<char32_t>(ch < 0 ? 0xFFFD : ch));
    }
}

}  // namespace kvilo::pdf
