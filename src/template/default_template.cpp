#include "template/default_template.hpp"

#include "template/builtin_json.hpp"
#include "template/builtin_templates.hpp"

namespace kvilo {

std::string_view default_template_text() {
    return builtin_templates().front().text;
}

const Template& DEFAULT_TEMPLATE() {
    // The program's own text: read without the checks a teacher's file goes through on the way
    // in. It lives as long as the program and is not taken apart on the way out, value by value:
    // the system takes its memory back at once.
    static const Template& parsed = *new const Template(read_builtin_json(default_template_text()));
    return parsed;
}

}  // namespace kvilo
