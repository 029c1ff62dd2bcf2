/*
 * String helpers that cut and tidy exercise texts before they are measured and drawn. Each returns
 * new strings and leaves the caller's text unchanged.
 */
#include "pages/text_pieces.hpp"

#include <utility>

namespace kvilo {

std::vector<std::string> split_text(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        // On the last piece `end` is npos, and substr clamps the huge count to the rest of the
        // text. So an empty text gives one empty piece, and a trailing separator gives an empty
        // last one.
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

std::string closed_up(std::string text) {
    for (const std::string_view mark : {" .", " ?", " !", " ,"}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.erase(at, 1);
        }
    }
    return text;
}

std::vector<std::string> with_dash(std::span<const std::string> words) {
    std::vector<std::string> entries;
    for (const auto& word : words) {
        entries.push_back(word + " —");
    }
    return entries;
}

std::string with_brackets_held(std::string text) {
    const std::string no_break_space = "\u00A0";
    const std::pair<std::string, std::string> held[] = {{"( ", "(" + no_break_space},
                                                        {" )", no_break_space + ")"}};
    for (const auto& [from, to] : held) {
        // The search resumes after the replacement, which is a byte longer than what it replaced,
        // because a no-break space takes two bytes in UTF-8.
        for (auto at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

std::vector<std::string> sentence_parts(std::string_view sentence) {
    std::vector<std::string> parts;
    for (const auto& piece : split_text(sentence, '|')) {
        const auto part = trim_unicode_white_space(piece);
        // Tested after trimming, so "а | | б ." gives "а" and "б.".
        if (!part.empty())
            parts.push_back(closed_up(std::string(part)));
    }
    return parts;
}

}  // namespace kvilo
