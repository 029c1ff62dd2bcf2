#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "template/template.hpp"

namespace kvilo {

// Where a value stands in the template, for the messages of malformed content.
struct ContentPlace {
    std::string pool;         // e.g. "level1.number_pairs"
    std::size_t element = 0;  // from 0
};

// Checks that every element of `pool` is an array of exactly `arity` values and returns the
// positions of all elements in template order. `shape` names the values for the message, such
// as "[дума, описание]".
std::vector<std::size_t> take_apart(const Json& pool, const std::string& place, std::size_t arity,
                                    std::string_view shape);

// The text of an element of a flat list of texts (an answer, a bank word).
const std::string& element_text(const Json& value, const ContentPlace& place);

// The text of the value at `index` of a taken-apart element.
const std::string& part_text(const Json& element, std::size_t index, const ContentPlace& place);

}  // namespace kvilo
