/*
 * Walks UTF-8 text one code point at a time to trim, count, cut, split and check it. The walking
 * functions share next_code_point, which moves forward even over an ill-formed sequence, so their
 * loops end on any input. Such a sequence counts as one character that is neither white space nor
 * a letter. The views returned point into the caller's text, which must outlive them.
 */
#include "template/unicode_text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace kvilo {

namespace {

// Decodes the code point at byte `i`, moving `i` past it; negative for an ill-formed sequence.
inline UChar32 next_code_point(std::string_view text, std::size_t& i) {
    // ASCII bytes skip ICU's decoding. The caller must make sure that `i` is inside the text.
    if (const auto byte = static_cast<unsigned char>(text[i]); byte < 0x80) {
        ++i;
        return byte;
    }
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    auto pos = static_cast<int32_t>(i);
    UChar32 c = 0;
    U8_NEXT(s, pos, length, c);
    i = static_cast<std::size_t>(pos);
    return c;
}

bool is_white_space(UChar32 c) {
    // The sign test keeps an ill-formed sequence from being trimmed or split away as white space.
    return c >= 0 && u_isUWhiteSpace(c);
}

}  // namespace

std::string_view trim_unicode_white_space(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!is_white_space(next_code_point(text, next))) {
            break;
        }
        begin = next;
    }
    // Trailing white space: remember where the last non-space character ended.
    std::size_t end = begin;
    // Runs forward to the end, moving `end` only past characters that are not white space: " a b "
    // gives begin 1 and end 4, hence "a b". In a text of nothing but white space both stay at its
    // size and the result is empty.
    for (std::size_t i = begin; i < text.size();) {
        if (!is_white_space(next_code_point(text, i))) {
            end = i;
        }
    }
    return text.substr(begin, end - begin);
}

std::size_t code_point_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        next_code_point(text, i);
    }
    return count;
}

// A text shorter than `n` characters is returned whole; the cut never falls inside a character, so
// one character of "яб" is two bytes.
std::string_view first_code_points(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t taken = 0; taken < n && i < text.size(); ++taken) {
        next_code_point(text, i);
    }
    return text.substr(0, i);
}

std::vector<std::string_view> split_code_points(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        next_code_point(text, i);
        pieces.push_back(text.substr(start, i - start));
    }
    return pieces;
}

// Digits, quotes and other marks before the first letter are passed over, and that letter alone
// decides. A text without letters gives false.
bool first_letter_is_capital(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (const UChar32 c = next_code_point(text, i); c >= 0 && u_isalpha(c)) {
            return u_isupper(c) || u_istitle(c);
        }
    }
    return false;
}

std::vector<std::string_view> split_at_white_space(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (is_white_space(next_code_point(text, i))) {
            // False for white space at the start or right after other white space, so "a  b" gives
            // two runs and no empty one between them.
            if (start > run_start) {
                runs.push_back(text.substr(run_start, start - run_start));
            }
            run_start = i;
        }
    }
    // The last run has no white space after it to close it in the loop.
    if (text.size() > run_start) {
        runs.push_back(text.substr(run_start));
    }
    return runs;
}

// Pads to four hexadecimal digits and lets longer values run on: U+0041, U+1F600.
std::string code_point_name(char32_t code_point) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(code_point));
    return name.data();
}

// Gives the byte where the bad sequence starts. Offset 0 is a real result, so callers must test
// whether there is a value, not whether it is zero.
std::optional<std::size_t> first_invalid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (next_code_point(text, i) < 0) {
            return start;
        }
    }
    return std::nullopt;
}

std::string join_texts(std::span<const std::string> texts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += texts[i];
    }
    return joined;
}

}  // namespace kvilo
