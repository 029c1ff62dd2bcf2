/*
 * Converts between UTF-8 text and filesystem paths, and builds on that the narrow file name handed
 * to a C++ library, in one form for Windows and another elsewhere.
 */
#include "platform/utf8_path.hpp"

namespace kvilo {

std::filesystem::path utf8_path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string path_utf8(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

#ifdef _WIN32

std::string library_path(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(path, error);
    if (error) {
        whole = path;
    }
    const std::string native = path_utf8(whole.make_preferred());
    // A share (\\server\share\…) takes the form \\?\UNC\server\share\….
    if (native.starts_with("\\\\")) {
        return "\\\\?\\UNC\\" + native.substr(2);
    }
    return "\\\\?\\" + native;
}

#else

std::string library_path(const std::filesystem::path& path) {
    return path_utf8(path);
}

#endif

}  // namespace kvilo
