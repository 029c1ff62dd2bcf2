#pragma once

#include <string>
#include <vector>

#include "template/template.hpp"

namespace kvilo {

// What a template that passes validation would still print as nonsense, one line each, in
// template order: a crossword word or clue that is empty, a missing-letter pattern without "__",
// a word-order sentence with a single word to put in order, a text to fill in whose gaps ("__")
// and answers differ in number. Entries of the wrong shape are left to the generation, which
// refuses them. Nothing for a template that does not validate.
std::vector<std::string> content_warnings(const Json& tpl);

}  // namespace kvilo
