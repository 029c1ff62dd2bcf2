#pragma once

#include <string_view>

#include "template/template.hpp"

namespace kvilo {

// The value tree of JSON `text`, the same as Json::parse gives and with its errors, built with
// each object's members moved into place once: the library's own parser copies every member an
// object already holds, whole subtrees with them, each time the object grows. Objects and arrays
// nested deeper than `max_depth` call `too_deep`, which throws.
Json parse_json_tree(std::string_view text, int max_depth, void (*too_deep)());

}  // namespace kvilo
