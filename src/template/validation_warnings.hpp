#pragma once

#include <string>
#include <vector>

#include "template/dictionary.hpp"
#include "template/template.hpp"

namespace kvilo {

// What a validation warns of, a line each, none of which makes the template invalid: the places
// that would print nonsense, then what the spelling says (every unknown word, or that there was no
// dictionary to check it with).
std::vector<std::string> validation_warnings(const Json& tpl, const Dictionary* dictionary);

}  // namespace kvilo
