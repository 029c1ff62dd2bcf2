#include "template/spelling_words.hpp"

#include "template/entry_text.hpp"
#include "template/validate.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>

namespace kvilo {

namespace {

// A code point of `text` and where it ends; negative for an ill-formed sequence.
struct CodePoint {
    UChar32 c;
    std::size_t end;
};

CodePoint code_point_at(std::string_view text, std::size_t i) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    auto pos = static_cast<std::int32_t>(i);
    UChar32 c = 0;
    U8_NEXT(s, pos, static_cast<std::int32_t>(text.size()), c);
    return {c, static_cast<std::size_t>(pos)};
}

// Letters and the marks that sit on them (a stress over a vowel).
bool is_letter(UChar32 c) {
    return c >= 0 && (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

bool is_digit(UChar32 c) {
    return c >= 0 && (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0;
}

bool is_hyphen(UChar32 c) {
    return c == U'-' || c == 0x2011;  // the hyphen, and the one that does not break
}

// What ends a sentence, so that the next word is its first.
bool ends_sentence(UChar32 c) {
    return c == U'.' || c == U'!' || c == U'?' || c == 0x2026 || c == U'\n';
}

bool is_capital(UChar32 c) {
    return u_isupper(c) || u_istitle(c);
}

// A word (letters and digits, joined by hyphens) starting at `start`: where it ends and whether
// it holds a digit.
struct Run {
    std::size_t end;
    bool has_digit;
};

Run word_run(std::string_view text, std::size_t start) {
    Run run{start, false};
    for (std::size_t i = start; i < text.size();) {
        const CodePoint next = code_point_at(text, i);
        if (is_letter(next.c) || is_digit(next.c)) {
            run.has_digit = run.has_digit || is_digit(next.c);
            i = run.end = next.end;
        } else if (is_hyphen(next.c) && next.end < text.size() &&
                   (is_letter(code_point_at(text, next.end).c) ||
                    is_digit(code_point_at(text, next.end).c))) {
            i = next.end;
        } else {
            break;
        }
    }
    return run;
}

// A value of a level that is read for spelling: the member, its list inside it ("" for none),
// whether it is a list of rows or one text, which value of a row, and how it reads.
struct SpelledValue {
    std::string_view member;
    std::string_view field;
    bool list;
    int column;
    TextKind kind;
};

constexpr std::array LEVEL_TEXTS = {
    SpelledValue{"match_pool", "", true, 0, TextKind::words},
    SpelledValue{"number_pairs", "", true, 0, TextKind::words},
    SpelledValue{"number_pairs", "", true, 1, TextKind::words},
    SpelledValue{"ortho_words", "", true, 2, TextKind::words},
    SpelledValue{"filltext", "bank", true, WHOLE_ROW, TextKind::words},
    SpelledValue{"filltext", "sent", true, WHOLE_ROW, TextKind::sentences},
    SpelledValue{"filltext", "ans", true, WHOLE_ROW, TextKind::words},
    SpelledValue{"order_sentences", "", true, WHOLE_ROW, TextKind::sentences},
    SpelledValue{"crossword", "", true, 0, TextKind::words},
    SpelledValue{"crossword", "", true, 1, TextKind::sentences},
    SpelledValue{"verb_copy_text", "", false, WHOLE_ROW, TextKind::sentences},
    SpelledValue{"verb_choose", "", true, 0, TextKind::words},
    SpelledValue{"verb_choose", "", true, 1, TextKind::sentences},
    SpelledValue{"verb_derive", "", true, 0, TextKind::words},
    SpelledValue{"verb_derive", "", true, 1, TextKind::words},
    SpelledValue{"verb_opp", "", true, 0, TextKind::words},
    SpelledValue{"verb_opp", "", true, 1, TextKind::words},
    SpelledValue{"verb_cloze", "bank", true, WHOLE_ROW, TextKind::words},
    SpelledValue{"verb_cloze", "text", false, WHOLE_ROW, TextKind::sentences},
    SpelledValue{"verb_cloze", "ans", true, WHOLE_ROW, TextKind::words},
    SpelledValue{"sentence_marks", "", true, WHOLE_ROW, TextKind::sentences},
    SpelledValue{"syllables", "", true, WHOLE_ROW, TextKind::syllables},
    SpelledValue{"capitals", "", true, WHOLE_ROW, TextKind::sentences},
    SpelledValue{"gender_nouns", "", true, 0, TextKind::words},
    SpelledValue{"word_pairs", "heading", false, WHOLE_ROW, TextKind::sentences},
    SpelledValue{"word_pairs", "pairs", true, 0, TextKind::words},
    SpelledValue{"word_pairs", "pairs", true, 1, TextKind::words},
};

constexpr std::array<std::string_view, 2> LEVELS = {"level1", "level2"};
constexpr std::string_view QUESTIONS = "questions";

Place place_of(std::string_view level, const SpelledValue& value) {
    Place place{std::string(level), std::string(value.member)};
    if (!value.field.empty()) {
        place.emplace_back(value.field);
    }
    return place;
}

// The text of a row's value, when it is one.
const std::string* text_in_row(const Json& row, int column) {
    const Json* value = &row;
    if (column != WHOLE_ROW) {
        if (!row.is_array() || static_cast<std::size_t>(column) >= row.size()) {
            return nullptr;
        }
        value = &row[static_cast<std::size_t>(column)];
    }
    return value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

// The texts of the values `first` to `last` of LEVEL_TEXTS, which stand at one place: row by row,
// each row's values in turn.
void add_texts(const Json& tpl, const Place& place, const SpelledValue* first,
               const SpelledValue* last, std::vector<SpelledText>& texts) {
    const Json* value = value_at(tpl, place);
    if (value == nullptr) {
        return;
    }
    if (!first->list) {
        if (value->is_string()) {
            texts.push_back({place, std::nullopt, first->column,
                             value->get_ref<const std::string&>(), first->kind});
        }
        return;
    }
    if (!value->is_array()) {
        return;
    }
    for (std::size_t row = 0; row < value->size(); ++row) {
        for (const SpelledValue* cell = first; cell != last; ++cell) {
            if (const std::string* text = text_in_row((*value)[row], cell->column)) {
                texts.push_back({place, row, cell->column, *text, cell->kind});
            }
        }
    }
}

// The texts of the template's headings, in the order held; a member that names no task is
// passed over.
void add_headings(const Json& tpl, std::vector<SpelledText>& texts) {
    const Json* headings = value_at(tpl, {std::string(HEADINGS)});
    if (headings == nullptr || !headings->is_object()) {
        return;
    }
    for (const auto& [name, text] : headings->items()) {
        if (is_heading_pool(name) && text.is_string()) {
            texts.push_back({{std::string(HEADINGS), name},
                             std::nullopt,
                             WHOLE_ROW,
                             text.get_ref<const std::string&>(),
                             TextKind::sentences});
        }
    }
}

}  // namespace

std::vector<TextWord> words_to_check(std::string_view text, TextKind kind) {
    std::vector<TextWord> words;
    bool sentence_start = true;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint here = code_point_at(text, i);
        if (here.c == U'_') {
            // A blank holds a word of its own: the one after it is not the first.
            sentence_start = false;
            i = here.end;
            continue;
        }
        if (!is_letter(here.c) && !is_digit(here.c)) {
            sentence_start = sentence_start || ends_sentence(here.c);
            i = here.end;
            continue;
        }
        const Run run = word_run(text, i);
        const bool name = is_capital(here.c) && (kind != TextKind::sentences || !sentence_start);
        if (!run.has_digit && !name) {
            words.push_back({i, run.end - i});
        }
        sentence_start = false;
        i = run.end;
    }
    return words;
}

std::string looked_up_word(std::string_view text, const TextWord& word, TextKind kind) {
    const std::string_view written = text.substr(word.offset, word.length);
    return kind == TextKind::syllables ? word_of_syllables(written) : std::string(written);
}

std::optional<TextKind> spelled_kind(const Place& place, int column) {
    if (place.size() == 1 && place[0] == QUESTIONS && column == WHOLE_ROW) {
        return TextKind::sentences;
    }
    if (place.size() == 2 && place[0] == HEADINGS && is_heading_pool(place[1]) &&
        column == WHOLE_ROW) {
        return TextKind::sentences;
    }
    for (const std::string_view level : LEVELS) {
        for (const SpelledValue& value : LEVEL_TEXTS) {
            if (value.column == column && place == place_of(level, value)) {
                return value.kind;
            }
        }
    }
    return std::nullopt;
}

std::vector<SpelledText> spelled_texts(const Json& tpl) {
    std::vector<SpelledText> texts;
    constexpr SpelledValue QUESTION{QUESTIONS, "", true, WHOLE_ROW, TextKind::sentences};
    add_texts(tpl, {std::string(QUESTIONS)}, &QUESTION, &QUESTION + 1, texts);
    for (const std::string_view level : LEVELS) {
        for (auto first = LEVEL_TEXTS.begin(); first != LEVEL_TEXTS.end();) {
            auto last = first;
            while (last != LEVEL_TEXTS.end() && last->member == first->member &&
                   last->field == first->field) {
                ++last;
            }
            add_texts(tpl, place_of(level, *first), first, last, texts);
            first = last;
        }
    }
    add_headings(tpl, texts);
    return texts;
}

}  // namespace kvilo
