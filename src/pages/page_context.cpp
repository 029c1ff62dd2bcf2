/*
 * Looks up a task's instruction by pool among the template's headings and falls back to the
 * caller's text; the result is a view into one of the two, so both must outlive it.
 */
#include "pages/page_context.hpp"

#include "template/validate.hpp"

namespace kvilo {

std::string_view PageContext::heading(std::string_view pool, std::string_view own) const {
    return task_heading(options.headings, pool, own);
}

std::string_view task_heading(const Json* headings, std::string_view pool, std::string_view own) {
    if (headings == nullptr || !headings->is_object() || pool.empty())
        return own;
    const auto given = headings->find(pool);
    if (given == headings->end() || !given->is_string())
        return own;
    // get_ref refers to the string inside the JSON; a copy would leave the returned view dangling.
    return given->get_ref<const std::string&>();
}

const Json* headings_of(const Json& tpl) {
    if (!tpl.is_object())
        return nullptr;
    const auto given = tpl.find(HEADINGS);
    return given == tpl.end() ? nullptr : &*given;
}

}  // namespace kvilo
