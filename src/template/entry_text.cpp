/*
 * Builds and takes apart the text forms of missing-letter, word-order and syllable entries, and
 * finds underscore gaps in a text. ortho_position undoes ortho_entry, and order_sentence goes back
 * from an entry to a sentence through order_parts. Letters are counted in code points, while cuts
 * and gaps are in bytes. No state is kept, but syllables_of returns views into its argument, so
 * the entry must outlive them.
 */
#include "template/entry_text.hpp"

#include <algorithm>

#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr std::string_view ORDER_SEPARATOR = " | ";
constexpr std::string_view FINAL_MARKS[] = {".", "!", "?", "…"};

bool is_final_mark(std::string_view piece) {
    for (const auto mark : FINAL_MARKS) {
        if (piece == mark) {
            return true;
        }
    }
    return false;
}

// Byte length of the run of final marks that ends `text`.
std::size_t final_marks_length(std::string_view text) {
    const auto pieces = split_code_points(text);
    std::size_t length = 0;
    // Walks back from the end and stops at the first piece that is no mark. A text of marks alone
    // gives its full size, which order_entry tests for.
    for (auto it = pieces.rbegin(); it != pieces.rend() && is_final_mark(*it); ++it) {
        length += it->size();
    }
    return length;
}

}  // namespace

OrthoEntry ortho_entry(std::string_view word, std::size_t position) {
    const auto letters = split_code_points(word);
    if (position >= letters.size()) {
        return {std::string(word), "", std::string(word)};
    }
    std::string pattern;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // "котка" with position 1 becomes "к__тка", with "о" as the letter.
        pattern += i == position ? ORTHO_GAP : letters[i];
    }
    return {pattern, std::string(letters[position]), std::string(word)};
}

std::optional<std::size_t> ortho_position(std::string_view pattern, std::string_view word) {
    const std::size_t gap = pattern.find(ORTHO_GAP);
    if (gap == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view before = pattern.substr(0, gap);
    const std::string_view after = pattern.substr(gap + ORTHO_GAP.size());
    // The size test keeps the two sides from overlapping in the word: "а__а" against "а" would
    // pass both comparisons, and the subtraction below would wrap.
    if (before.size() + after.size() >= word.size() || !word.starts_with(before) ||
        !word.ends_with(after)) {
        return std::nullopt;
    }
    const std::string_view left_out =
        word.substr(before.size(), word.size() - before.size() - after.size());
    // Counted in code points because a Cyrillic letter takes two bytes.
    if (split_code_points(left_out).size() != 1) {
        return std::nullopt;
    }
    return split_code_points(before).size();
}

std::vector<Gap> gaps_in(std::string_view text) {
    std::vector<Gap> gaps;
    for (std::size_t i = text.find("__"); i != std::string_view::npos; i = text.find("__", i)) {
        const std::size_t end = text.find_first_not_of('_', i);
        const std::size_t length = (end == std::string_view::npos ? text.size() : end) - i;
        gaps.push_back({i, length});
        // The search resumes after the whole run, so "a ___ b" gives one gap, start 2 and length
        // 3.
        i += length;
    }
    return gaps;
}

std::string order_entry(std::string_view sentence) {
    std::vector<std::string> parts;
    for (const auto word : split_at_white_space(sentence)) {
        parts.emplace_back(word);
    }
    // A mark typed on its own after a space belongs to the last word all the same.
    if (parts.size() >= 2 && final_marks_length(parts.back()) == parts.back().size()) {
        // Copied before pop_back destroys it. A lone "!" stays a part, having no word before it to
        // join.
        const std::string marks = parts.back();
        parts.pop_back();
        parts.back() += marks;
    }
    return join_texts(parts, ORDER_SEPARATOR);
}

std::vector<std::string> order_parts(std::string_view entry) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = entry.find('|', start);
        // Without a further bar, the huge count is cut by substr to the rest of the entry.
        parts.emplace_back(trim_unicode_white_space(entry.substr(start, bar - start)));
        if (bar == std::string_view::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

std::string order_entry_from_parts(const std::vector<std::string>& parts) {
    return join_texts(parts, ORDER_SEPARATOR);
}

std::string order_sentence(std::string_view entry) {
    std::string sentence = join_texts(order_parts(entry), " ");
    const std::size_t marks = final_marks_length(sentence);
    const std::size_t space = sentence.size() - marks - 1;
    // The size test comes before the index because `space` wraps when the sentence is all marks.
    // "Да | !" is joined as "Да !" and ends as "Да!".
    if (marks > 0 && marks + 1 < sentence.size() && sentence[space] == ' ') {
        sentence.erase(space, 1);
    }
    return sentence;
}

std::vector<std::string_view> syllables_of(std::string_view entry) {
    std::vector<std::string_view> syllables;
    for (std::size_t start = 0;;) {
        // npos becomes the entry's size, which marks the last syllable; a trailing separator
        // therefore yields an empty one.
        const std::size_t end = std::min(entry.find(SYLLABLE_SEPARATOR, start), entry.size());
        syllables.push_back(entry.substr(start, end - start));
        if (end == entry.size()) {
            return syllables;
        }
        start = end + 1;
    }
}

std::string word_of_syllables(std::string_view entry) {
    std::string word;
    for (const std::string_view syllable : syllables_of(entry)) {
        word += syllable;
    }
    return word;
}

}  // namespace kvilo
