/*
 * Gives tests a temporary folder that lives as long as its TempDir object, with helpers to write,
 * list and read files in any folder.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "platform/utf8_path.hpp"

namespace kvilo::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("kvilo-test-" + std::to_string(random()) + std::to_string(random()));
        // An existing folder is no error here, so a fresh one depends on the two random numbers in
        // the name.
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // Passing an error code keeps remove_all from throwing on a file system error, which in a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Only forms the path; nothing is created.
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Binary mode keeps Windows from turning "\n" into "\r\n". Existing content is replaced.
inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names of the entries in `dir`, in UTF-8.
inline std::set<std::string> names_in(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(path_utf8(entry.path().filename()));
    }
    return names;
}

// Returns an empty string for a file that cannot be opened, just as for an empty one.
inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kvilo::testing
