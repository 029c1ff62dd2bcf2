#pragma once

#include <optional>
#include <string>

namespace kvilo::testing {

// Sets (or, given nothing, removes) an environment variable of this process for a test, in UTF-8,
// and puts back what it was.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace kvilo::testing
