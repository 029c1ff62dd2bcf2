#pragma once

#include <string_view>

#include "template/template.hpp"

namespace kvilo {

// The built-in template's JSON text, exactly as stored in the source tree.
std::string_view default_template_text();

// The built-in template, parsed once. It is const: whoever needs to change a template copies it.
const Template& DEFAULT_TEMPLATE();

}  // namespace kvilo
