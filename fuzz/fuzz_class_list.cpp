// A class list of any bytes, invalid UTF-8 included, up to the size of the largest class list
// file (-max_len=65536, scripts/fuzz.sh): it is refused with a message, or it gives at most the
// allowed number of names, each a trimmed, non-empty name within the length limit on one line,
// without a control character.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generator/errors.hpp"
#include "template/unicode_text.hpp"
#include "worksheet/class_set.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto names = kvilo::parse_class_list(text);
        if (names.size() > static_cast<std::size_t>(kvilo::MAX_VARIANTS))
            __builtin_trap();
        for (const auto& name : names) {
            const bool control = std::any_of(name.begin(), name.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
            });
            if (name.empty() || control || kvilo::trim_unicode_white_space(name) != name ||
                kvilo::code_point_count(name) > kvilo::MAX_NAME_CHARS)
                __builtin_trap();
        }
    } catch (const kvilo::GenerationError&) {
    }
    return 0;
}
