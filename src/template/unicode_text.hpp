#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvilo {

// Removes leading and trailing characters with the Unicode White_Space property.
std::string_view trim_unicode_white_space(std::string_view text);

// Number of Unicode code points; an ill-formed byte counts as one.
std::size_t code_point_count(std::string_view text);

// The first `n` code points of `text` (all of it when it is shorter).
std::string_view first_code_points(std::string_view text, std::size_t n);

// The code points of `text`, one piece each; an ill-formed byte is a piece of its own.
std::vector<std::string_view> split_code_points(std::string_view text);

// Whether the first letter of `text` is a capital (upper or title case); false without letters.
bool first_letter_is_capital(std::string_view text);

// The runs of `text` between Unicode white space; white space at either end gives no empty run.
std::vector<std::string_view> split_at_white_space(std::string_view text);

// The texts with `separator` between each two.
std::string join_texts(std::span<const std::string> texts, std::string_view separator);

// "U+738B", as character tables name a character.
std::string code_point_name(char32_t code_point);

// Byte offset of the first byte that breaks strict UTF-8, or nothing when the text is well-formed.
std::optional<std::size_t> first_invalid_utf8(std::string_view text);

}  // namespace kvilo
