#pragma once

#include <string_view>

#include "template/template.hpp"

namespace kvilo {

// The value tree of JSON `text` that comes with the program, the same tree the library's parser
// builds: members in their order, a key given twice in its first place with its last value,
// numbers of the same kind. The text is the program's own and well-formed, so it is read in one
// pass over its bytes, without the bookkeeping a teacher's file needs for its error messages.
// Throws std::logic_error on a text that is not well-formed or nests deeper than MAX_NESTING.
Json read_builtin_json(std::string_view text);

}  // namespace kvilo
