#pragma once

#include <string>
#include <string_view>

#include "template/template.hpp"

namespace kvilo {

// The comparison key of a word: its letters, digits and underscores, lower-cased.
// A value that is not a string is keyed by its text form. Never fails.
std::string norm(const Json& w);

}  // namespace kvilo
