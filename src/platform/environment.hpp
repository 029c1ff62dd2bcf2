#pragma once

#include <optional>
#include <string>

namespace kvilo {

// The value of the environment variable `name` as UTF-8, or nothing when it is not set. On Windows
// the name matches without regard to case, as the system itself looks names up there.
std::optional<std::string> environment_variable(const std::string& name);

}  // namespace kvilo
