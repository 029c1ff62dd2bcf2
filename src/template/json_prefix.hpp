#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace kvilo {

// One token of JSON text: a bracket, a colon or comma, a string, or a word (a number or literal).
struct JsonToken {
    std::size_t begin = 0;  // byte offsets in the scanned text
    std::size_t end = 0;
    char first = 0;  // the token's first byte: '{', '"', ',', '7', 't', …

    bool starts_value() const;
    bool closes() const;
};

// A '{' or '[' at byte `at` that no bracket has closed.
struct OpenBracket {
    std::size_t at = 0;
    char bracket = '{';
};

// What the text before the place where the JSON reader stopped tells about the fault. The reader
// accepted everything before the token it stopped at, so a plain scan of the tokens is enough.
struct JsonPrefix {
    std::optional<JsonToken>
        failing;  // the token the reader stopped at; none at the end of the text
    std::optional<JsonToken> before;  // the token before that one
    std::vector<OpenBracket> open;    // open before the failing token, innermost last
    // The first bracket that a bracket further left on its line than the opening line closed. In
    // indented text that is where a closing bracket most likely went missing: every bracket after
    // it then closes one level too deep.
    std::optional<OpenBracket> closed_too_far_left;
};

// Scans `text` up to byte `stop`, where the reader stopped. When the reader ran out of text, every
// token read counts and there is no failing token.
JsonPrefix scan_json_prefix(std::string_view text, std::size_t stop, bool reader_reached_end);

}  // namespace kvilo
