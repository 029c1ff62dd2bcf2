#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvilo {

// The pieces between separators, empty ones included: "a||b" gives "a", "", "b".
std::vector<std::string> split_text(std::string_view text, char separator);

std::string join_texts(std::span<const std::string> texts, std::string_view separator);

// "котка —": an entry whose answer goes on the line after it.
std::vector<std::string> with_dash(std::span<const std::string> words);

}  // namespace kvilo
