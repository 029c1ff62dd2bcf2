/*
 * Serves the table of templates built into the program: all of it, one entry by name, the names as
 * a list, or an entry parsed.
 */
#include "template/builtin_templates.hpp"

#include "template/builtin_templates_data.hpp"
#include "template/template_text.hpp"

namespace kvilo {

Template BuiltinTemplate::parsed() const {
    return parse_template_text(text);
}

std::span<const BuiltinTemplate> builtin_templates() {
    return BUILTIN_TEMPLATES;
}

// The name must match exactly, capitals included. The result points into the table, so the caller
// does not own it.
const BuiltinTemplate* find_builtin_template(std::string_view name) {
    for (const BuiltinTemplate& builtin : BUILTIN_TEMPLATES) {
        if (builtin.name == name) {
            return &builtin;
        }
    }
    return nullptr;
}

std::string builtin_template_names() {
    std::string names;
    for (const BuiltinTemplate& builtin : BUILTIN_TEMPLATES) {
        names += (names.empty() ? "" : ", ") + std::string(builtin.name);
    }
    return names;
}

}  // namespace kvilo
