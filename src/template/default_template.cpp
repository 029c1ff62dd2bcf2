#include "template/default_template.hpp"

#include <stdexcept>

#include "template/builtin_templates.hpp"
#include "template/json_tree.hpp"
#include "template/template_text.hpp"

namespace kvilo {

std::string_view default_template_text() {
    return builtin_templates().front().text;
}

const Template& DEFAULT_TEMPLATE() {
    // The program's own text, valid UTF-8: it needs none of the checks on its bytes a teacher's
    // file goes through on the way in. It lives as
    // long as the program and is not taken apart on the way out, value by value: the system takes
    // its memory back at once.
    static const Template& parsed =
        *new const Template(parse_json_tree(default_template_text(), MAX_NESTING, [] {
            throw std::logic_error("the built-in template nests too deep");
        }));
    return parsed;
}

}  // namespace kvilo
