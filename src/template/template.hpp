#pragma once

#include <nlohmann/json.hpp>

namespace kvilo {

// A JSON value tree whose objects keep their members in the order read.
using Json = nlohmann::ordered_json;

// A template is any JSON value until validate_template has accepted it.
using Template = Json;

}  // namespace kvilo
