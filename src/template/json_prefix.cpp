/*
 * Scans the JSON tokens before the byte where a reader stopped and records which brackets were
 * open there. scan_json_prefix holds a token back until the next one begins, then passes it to
 * take, which updates the bracket stack. The token still held at the end is the failing one,
 * unless the reader ran out of text.
 */
#include "template/json_prefix.hpp"

#include <algorithm>

namespace kvilo {

namespace {

constexpr std::string_view JSON_SPACE = " \t\n\r";
constexpr std::string_view STRUCTURAL = "{}[]:,";

bool is_json_space(char c) {
    return JSON_SPACE.find(c) != std::string_view::npos;
}

// The token that starts at byte `at`, cut off at `stop`.
JsonToken token_at(std::string_view text, std::size_t at, std::size_t stop) {
    JsonToken token{at, at + 1, text[at]};
    if (token.first == '"') {
        while (token.end < stop && text[token.end] != '"') {
            // A backslash takes the next byte with it, so \" does not end the string. This can
            // step past `stop`, hence the min below.
            token.end += text[token.end] == '\\' ? 2 : 1;
        }
        token.end = std::min(token.end + 1, stop);
    } else if (STRUCTURAL.find(token.first) == std::string_view::npos) {
        while (token.end < stop && !is_json_space(text[token.end]) && text[token.end] != '"' &&
               STRUCTURAL.find(text[token.end]) == std::string_view::npos) {
            ++token.end;
        }
    }
    return token;
}

std::size_t line_start(std::string_view text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    // Searching from at - 1 leaves out a newline at `at` itself, which ends the line.
    const std::size_t newline = text.rfind('\n', at - 1);
    return newline == std::string_view::npos ? 0 : newline + 1;
}

// The spaces and tabs that begin the line holding byte `at`.
std::size_t indentation(std::string_view text, std::size_t at) {
    const std::size_t start = line_start(text, at);
    const std::size_t first = text.find_first_not_of(" \t", start);
    return (first == std::string_view::npos ? text.size() : first) - start;
}

bool first_on_its_line(std::string_view text, std::size_t at) {
    return line_start(text, at) + indentation(text, at) == at;
}

void take(JsonPrefix& scan, std::string_view text, const JsonToken& token) {
    if (token.first == '{' || token.first == '[') {
        scan.open.push_back({token.begin, token.first});
    } else if (token.closes() && !scan.open.empty()) {
        const OpenBracket closed = scan.open.back();
        scan.open.pop_back();
        // Only the first such bracket is kept. A '}' indented by 2 that closes a '{' on a line
        // indented by 4 is recorded; a bracket after other text on its line is not compared.
        if (!scan.closed_too_far_left && first_on_its_line(text, token.begin) &&
            indentation(text, token.begin) < indentation(text, closed.at)) {
            scan.closed_too_far_left = closed;
        }
    }
    scan.before = token;
}

}  // namespace

bool JsonToken::starts_value() const {
    return first != '}' && first != ']' && first != ':' && first != ',';
}

bool JsonToken::closes() const {
    return first == '}' || first == ']';
}

JsonPrefix scan_json_prefix(std::string_view text, std::size_t stop, bool reader_reached_end) {
    // Keeps the indexing below inside the text.
    stop = std::min(stop, text.size());
    JsonPrefix scan;
    std::optional<JsonToken> last;
    for (std::size_t i = 0; i < stop;) {
        if (is_json_space(text[i])) {
            ++i;
            continue;
        }
        if (last) {
            take(scan, text, *last);
        }
        last = token_at(text, i, stop);
        // A token is at least one byte long, so the loop moves on.
        i = last->end;
    }
    if (reader_reached_end && last) {
        take(scan, text, *last);
    } else {
        // Stays empty when only white space was read.
        scan.failing = last;
    }
    return scan;
}

}  // namespace kvilo
