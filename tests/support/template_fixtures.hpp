#pragma once

#include <string>

#include "template/default_template.hpp"
#include "template/template.hpp"

namespace kvilo::testing {

// A copy of the built-in template with the value at a JSON pointer replaced.
inline Json default_with(const std::string& pointer, Json value) {
    Json tpl = DEFAULT_TEMPLATE();
    tpl[Json::json_pointer(pointer)] = std::move(value);
    return tpl;
}

// A copy of the built-in template with the member at a JSON pointer removed.
inline Json default_without(const std::string& pointer) {
    Json tpl = DEFAULT_TEMPLATE();
    const Json::json_pointer ptr(pointer);
    tpl[ptr.parent_pointer()].erase(ptr.back());
    return tpl;
}

// An array of n distinct [word, tag]-style pairs: ["w0", "x"], ["w1", "x"], ...
inline Json distinct_pairs(int n, const std::string& prefix = "w") {
    Json pairs = Json::array();
    for (int i = 0; i < n; ++i) {
        pairs.push_back({prefix + std::to_string(i), "x"});
    }
    return pairs;
}

// The built-in template whose level-2 verb_derive pool has seven distinct words where eight are
// drawn ("ж" and "Ж!" are one word): valid, and level 1 still generates, but level 2 runs short.
inline Json level2_shortfall() {
    return default_with("/level2/verb_derive", Json::array({{"а", "1"},
                                                            {"б", "2"},
                                                            {"в", "3"},
                                                            {"г", "4"},
                                                            {"д", "5"},
                                                            {"е", "6"},
                                                            {"ж", "7"},
                                                            {"Ж!", "8"}}));
}

}  // namespace kvilo::testing
