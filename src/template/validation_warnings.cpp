/*
 * Joins the content warnings and the spelling report into one list, content first, moving the
 * spelling lines over instead of copying them.
 */
#include "template/validation_warnings.hpp"

#include <utility>

#include "template/content_warnings.hpp"
#include "template/spelling.hpp"

namespace kvilo {

std::vector<std::string> validation_warnings(const Json& tpl, const Dictionary* dictionary) {
    std::vector<std::string> warnings = content_warnings(tpl);
    for (std::string& line : spelling_report(tpl, dictionary)) {
        warnings.push_back(std::move(line));
    }
    return warnings;
}

}  // namespace kvilo
