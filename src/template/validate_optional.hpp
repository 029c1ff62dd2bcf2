#pragma once

#include <optional>
#include <string>

#include "template/template.hpp"

namespace kvilo {

// The first rule that a level's optional pools break, in the order of LEVEL_OPTIONAL, or nothing
// when each pool is absent or well-formed. `lvl_key` names the level in the message.
std::optional<std::string> optional_pools_fault(const Json& lvl, const std::string& lvl_key);

// The first rule that the template's headings break, or nothing when it has none or they are
// well-formed.
std::optional<std::string> headings_fault(const Json& tpl);

}  // namespace kvilo
