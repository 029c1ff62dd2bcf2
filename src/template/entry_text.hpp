#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvilo {

// The missing letter of a missing-letter pattern is written as this run of underscores.
inline constexpr std::string_view ORTHO_GAP = "__";

// One missing-letter entry: the pattern with the gap, the missing letter and the whole word.
struct OrthoEntry {
    std::string pattern;
    std::string letter;
    std::string word;

    friend bool operator==(const OrthoEntry&, const OrthoEntry&) = default;
};

// The entry that leaves out the letter at `position` (in code points) of `word`. A position past
// the word's end leaves nothing out: the pattern is the word and the letter is empty.
OrthoEntry ortho_entry(std::string_view word, std::size_t position);

// The position of the letter that `pattern` leaves out of `word`, when the pattern is the word
// with exactly one letter replaced by the gap; nothing otherwise.
std::optional<std::size_t> ortho_position(std::string_view pattern, std::string_view word);

// What separates the syllables of a syllables entry ("у-чи-ли-ще").
inline constexpr char SYLLABLE_SEPARATOR = '-';

// The syllables of a syllables entry, split at every separator, empty ones kept.
std::vector<std::string_view> syllables_of(std::string_view entry);

// The word of a syllables entry, its syllables joined: "училище".
std::string word_of_syllables(std::string_view entry);

// A gap in a sentence or text to fill in: a run of two or more underscores, in bytes.
struct Gap {
    std::size_t start;
    std::size_t length;
};

// The gaps of `text`, from the left.
std::vector<Gap> gaps_in(std::string_view text);

// The word-order entry for a sentence typed as usual: its words separated by " | ", the final mark
// (".", "!", "?", "…" or a run of them) on the last word as the pupil copies it, as in
// "Тони | чете | книга | вечер.".
std::string order_entry(std::string_view sentence);

// The parts of a word-order entry: split at every "|" and trimmed, empty parts kept.
std::vector<std::string> order_parts(std::string_view entry);

// The parts joined into an entry with " | ".
std::string order_entry_from_parts(const std::vector<std::string>& parts);

// The sentence as a person writes it: the parts joined with spaces, the final mark back on the
// last word ("Тони чете книга вечер.").
std::string order_sentence(std::string_view entry);

}  // namespace kvilo
