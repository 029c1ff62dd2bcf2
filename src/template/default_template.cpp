#include "template/default_template.hpp"

#include "template/builtin_templates.hpp"

namespace kvilo {

std::string_view default_template_text() {
    return builtin_templates().front().text;
}

const Template& DEFAULT_TEMPLATE() {
    static const Template parsed = builtin_templates().front().parsed();
    return parsed;
}

}  // namespace kvilo
