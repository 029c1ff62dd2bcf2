#include "support/scoped_env.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

#include "platform/environment.hpp"
#include "platform/utf8_path.hpp"

namespace kvilo::testing {

namespace {

// The process's own environment, where the program reads it: on Windows the wide one.
void set_variable(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    SetEnvironmentVariableW(utf8_path(name).c_str(), value ? utf8_path(*value).c_str() : nullptr);
#else
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(environment_variable(name_)) {
    set_variable(name_, value);
}

ScopedEnv::~ScopedEnv() {
    set_variable(name_, previous_);
}

}  // namespace kvilo::testing
