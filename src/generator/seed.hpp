#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kvilo {

// A seed as written: decimal digits with one optional sign, nothing else, within 64 bits.
std::optional<std::int64_t> parse_seed(std::string_view text);

}  // namespace kvilo
