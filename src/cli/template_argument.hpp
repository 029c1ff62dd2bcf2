#pragma once

#include <string>

#include "template/builtin_templates.hpp"
#include "template/template.hpp"

namespace kvilo::cli {

// The template that `-t` or `validate` names: the file of that name where one is there (an
// explicit path always reaches the teacher's file), else the built-in template of that name.
// Throws with the Bulgarian message when the file cannot be read, or when the argument, written as
// a name (no folder, no extension), names neither; that message lists the built-in names.
Template load_template_argument(const std::string& argument);

// The built-in template named `name`; throws, listing the names, when there is none.
const BuiltinTemplate& builtin_named(const std::string& name);

}  // namespace kvilo::cli
