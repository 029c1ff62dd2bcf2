/*
 * Gets the arguments and the console's output into UTF-8, with one implementation for Windows and
 * a plain one for other systems.
 */
#include "cli/console.hpp"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>

#include "platform/utf8_path.hpp"
#endif

namespace kvilo {

#ifdef _WIN32

std::vector<std::string> utf8_arguments(int, char**) {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> args;
    // Index 0 is the program's name. If Windows cannot split the line, `wide` is null and the list
    // stays empty.
    for (int i = 1; wide && i < count; ++i) {
        args.push_back(path_utf8(std::filesystem::path(wide.get()[i])));
    }
    return args;
}

void use_utf8_console() {
    SetConsoleOutputCP(CP_UTF8);
}

#else

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void use_utf8_console() {}

#endif

}  // namespace kvilo
