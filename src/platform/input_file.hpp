#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/utf8_path.hpp"

namespace kvilo {

// A file the program reads (a template, a class list, a font) cannot be read. The text names the
// file and says why in Bulgarian.
class InputFileError : public std::runtime_error {
  public:
    InputFileError(const std::filesystem::path& path, std::string reason)
        : std::runtime_error(path_utf8(path) + ": " + reason), reason_(std::move(reason)) {}

    // Why, without the path: "файлът е твърде голям; най-много са 64 MB".
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

// A file's bytes as read: the read itself fills the memory, which is neither cleared before nor
// copied after, so that a font of a megabyte costs the program no pass over its bytes.
struct InputBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    std::string_view view() const { return {data.get(), size}; }
};

// The whole of the regular file at `path`, at most `limit` bytes, read at once at the size the
// file system reports (and on, piece by piece, should the file hold more). A folder, a device or
// a pipe is refused before anything is opened, so reading never waits on a pipe or runs on
// forever; a file larger than `limit` is refused with a text that names the limit. Throws
// InputFileError.
InputBytes read_input_bytes(const std::filesystem::path& path, std::uintmax_t limit);

// The same, as text.
std::string read_input_file(const std::filesystem::path& path, std::uintmax_t limit);

// "{path}: {Bulgarian lead-in} ({the system's own text})" for the common causes of a failure of
// the file system (no such file or folder, a folder, a full disk, a name too long, no permission,
// a read-only disk), and "{path}: {the system's own text}" for the rest.
std::string file_error_text(const std::filesystem::path& path, std::error_code error);

// A size for messages: "64 KB", "64 MB", or "123 байта" below a kilobyte.
std::string size_text(std::uintmax_t bytes);

}  // namespace kvilo
