/*
 * Asks the system for the running executable's path: through the module name on Windows, and
 * elsewhere through the link that /proc keeps for the process.
 */
#include "platform/program_file.hpp"

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace kvilo {

#ifdef _WIN32

std::filesystem::path program_file(std::error_code& error) {
    // Long paths can exceed MAX_PATH; the buffer grows until the whole name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            error.assign(static_cast<int>(GetLastError()), std::system_category());
            return {};
        }
        // A name that was cut off returns the full buffer size, while one that fits returns its
        // length without the terminating null, so only a smaller number means success. Otherwise
        // the buffer doubles, from 260 to 520 characters and on.
        if (length < name.size()) {
            name.resize(length);
            error.clear();
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
}

#else

std::filesystem::path program_file(std::error_code& error) {
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

#endif

}  // namespace kvilo
