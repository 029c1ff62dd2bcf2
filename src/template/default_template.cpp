#include "template/default_template.hpp"

#include "template/default_template_data.hpp"
#include "template/template_text.hpp"

namespace kvilo {

std::string_view default_template_text() {
    return {reinterpret_cast<const char*>(DEFAULT_TEMPLATE_BYTES.data()),
            DEFAULT_TEMPLATE_BYTES.size()};
}

const Template& DEFAULT_TEMPLATE() {
    static const Template parsed = parse_template_text(default_template_text());
    return parsed;
}

}  // namespace kvilo
