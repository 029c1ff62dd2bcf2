#include "platform/environment.hpp"

#ifdef _WIN32
#include <windows.h>

#include "platform/utf8_path.hpp"
#else
#include <cstdlib>
#endif

namespace kvilo {

#ifdef _WIN32

std::optional<std::string> environment_variable(const std::string& name) {
    // The wide name and value are those of the process itself (the C library's narrow copy would
    // go through the ANSI code page).
    const std::wstring wide_name = utf8_path(name).wstring();
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(),
                                                     static_cast<DWORD>(value.size()));
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
            return std::nullopt;
        }
        if (length < value.size()) {
            value.resize(length);
            return path_utf8(std::filesystem::path(value));
        }
        value.resize(length);
    }
}

#else

std::optional<std::string> environment_variable(const std::string& name) {
    if (const char* value = std::getenv(name.c_str())) {
        return value;
    }
    return std::nullopt;
}

#endif

}  // namespace kvilo
