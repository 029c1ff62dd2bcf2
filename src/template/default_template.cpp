#include "template/default_template.hpp"

#include "template/builtin_templates.hpp"

namespace kvilo {

std::string_view default_template_text() {
    return builtin_templates().front().text;
}

const Template& DEFAULT_TEMPLATE() {
    // The program's own text, valid UTF-8 and shallow: it needs none of the checks a teacher's
    // file goes through on the way in, which cost the parse a call for every value. It lives as
    // long as the program and is not taken apart on the way out, value by value: the system takes
    // its memory back at once.
    static const Template& parsed = *new const Template(Template::parse(default_template_text()));
    return parsed;
}

}  // namespace kvilo
