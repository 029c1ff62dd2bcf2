#pragma once

#include <span>
#include <string>
#include <string_view>

#include "template/template.hpp"

namespace kvilo {

// A template that comes with the program: its name (small Latin letters, no spaces, for the
// command line), its title (its meta.name, for people) and its JSON text as stored in the source
// tree.
struct BuiltinTemplate {
    std::string_view name;
    std::string_view title;
    std::string_view text;

    Template parsed() const;
};

// Every built-in template: the basic one first, then the themes.
std::span<const BuiltinTemplate> builtin_templates();

// The built-in template named `name`, or nothing.
const BuiltinTemplate* find_builtin_template(std::string_view name);

// "osnoven, esen, zima": the names of the built-in templates, in their order.
std::string builtin_template_names();

}  // namespace kvilo
