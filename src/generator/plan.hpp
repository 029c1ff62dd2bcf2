#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generator/picker.hpp"
#include "generator/random_source.hpp"
#include "template/template.hpp"

namespace kvilo {

inline constexpr std::string_view LEVEL1_LABEL = "Ниво 1 (по-лесно)";
inline constexpr std::string_view LEVEL2_LABEL = "Ниво 2 (по-трудно)";

// The groups the nouns of gender_nouns are sorted into, in the order of NOUN_GENDERS.
inline constexpr std::array<std::string_view, 3> GENDER_GROUPS = {"един", "една", "едно"};

// One planned page: the type code (match, num, ortho, fill, order, cross, verb_copy, verb_mix, and
// for the optional pools marks, syllables, capitals, gender, pairs), the level label shown on it,
// and the template values it draws.
struct PlannedPage {
    std::string typ;
    std::string lvl_label;
    Json data;
};

// An answer of the key as the key by task shows it: under task `task` (from 0) of planned page
// `page`, without the level label and lead of its key line.
struct KeyAnswer {
    std::size_t page;
    int task;
    std::string text;
};

struct WorksheetPlan {
    std::vector<PlannedPage> pages;
    std::vector<std::string> key_lines;
    // The answers of the key lines, one each, in the same order.
    std::vector<KeyAnswer> key_answers;
};

// Plans one level: appends its 8 pages and 36 answer-key lines to `plan`, then a page and its key
// lines for each optional pool the level holds (sentence_marks, syllables, capitals,
// gender_nouns, word_pairs, in this order), drawn after all the rest. With the numbered
// crossword the key lists the words its true crossword holds, by number, across first:
// "[Ниво 1 (по-лесно)] Водоравно 1. Домашно животно, което мяука. → котка"; a word with no room
// in it has no line.
void add_level(const Template& tpl, const std::string& level_key, const std::string& label,
               NoRepeatPicker& picker, RandomSource& rng, WorksheetPlan& plan,
               bool numbered_crossword = false);

// Plans level 1 for "1", level 2 for "2", and both, level 1 first, for any other choice.
WorksheetPlan plan_worksheet(const Template& tpl, std::string_view which_level,
                             NoRepeatPicker& picker, RandomSource& rng,
                             bool numbered_crossword = false);

// The classroom layout's word banks of the fill-in page and of the verb page's gap text, each in
// an order drawn from `rng`, never the order it is given in, which is the order of the gaps. One
// shuffle a bank, in page order; a bank that is no list stays as it is.
void shuffle_banks(WorksheetPlan& plan, RandomSource& rng);

// The plan with its pages in `order`, which names each page once by where it stood; each key
// answer stays with its page.
void reorder_pages(WorksheetPlan& plan, const std::vector<std::size_t>& order);

}  // namespace kvilo
