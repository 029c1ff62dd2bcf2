#pragma once

#include <array>
#include <string>
#include <string_view>

#include "template/template.hpp"

namespace kvilo {

inline constexpr std::array<std::string_view, 4> REQUIRED_KEYS = {"meta", "questions", "level1",
                                                                  "level2"};

inline constexpr std::array<std::string_view, 11> LEVEL_REQUIRED = {
    "match_pool",     "number_pairs", "ortho_words", "filltext", "order_sentences", "crossword",
    "verb_copy_text", "verb_choose",  "verb_derive", "verb_opp", "verb_cloze"};

inline constexpr std::string_view VALID_TEMPLATE_MESSAGE = "Шаблонът изглежда валиден ✅";

struct Validation {
    bool ok;
    std::string msg;
};

// Reports the first rule the value breaks, or success. Never throws.
Validation validate_template(const Json& tpl) noexcept;

}  // namespace kvilo
