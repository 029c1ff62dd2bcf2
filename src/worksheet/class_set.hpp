#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "generator/errors.hpp"

namespace kvilo {

inline constexpr int MAX_VARIANTS = 60;
inline constexpr std::size_t MAX_NAME_CHARS = 60;
// The largest class list, 60 names of 60 characters of up to four bytes, is about 14 KB; a file
// several times that is no class list, and it is refused before it fills the memory.
inline constexpr std::uintmax_t CLASS_LIST_FILE_LIMIT = 64 * 1024;

// One worksheet per pupil, in one print file. Variant i (from 1) is the worksheet of seed
// S + i − 1. With names, there is one variant per name and each carries its pupil's name.
struct ClassSet {
    int variants = 1;
    std::vector<std::string> names;

    int size() const { return names.empty() ? variants : static_cast<int>(names.size()); }
    // One variant without a name is the plain worksheet, as if there were no set.
    bool is_single() const { return size() == 1 && names.empty(); }

    friend bool operator==(const ClassSet&, const ClassSet&) = default;
};

// A class list that cannot be used, with the line (from 1) that breaks the rule, or 0 when no line
// does: a name too long, or the first name past MAX_VARIANTS.
class ClassListError : public GenerationError {
  public:
    ClassListError(const std::string& text, std::size_t line)
        : GenerationError(text), line_(line) {}
    std::size_t line() const { return line_; }

  private:
    std::size_t line_;
};

// A class list: one name a line (lines end in LF, CR LF or CR); empty lines and the white space
// around a name are ignored. Throws ClassListError when it is not UTF-8, holds more than
// MAX_VARIANTS names, or a name is longer than MAX_NAME_CHARS characters or holds a control
// character (a NUL, a tab between words).
std::vector<std::string> parse_class_list(std::string_view text);

// The names of the class list file at `path`. Throws GenerationError when the file cannot be
// read, is larger than CLASS_LIST_FILE_LIMIT, is empty, holds no name, or does not parse.
std::vector<std::string> read_class_list_file(const std::filesystem::path& path);

// Throws GenerationError when the count is out of range, or when the seeds of the set would pass
// the largest seed (they are never wrapped round).
void check_class_set(const ClassSet& set, std::int64_t seed);

}  // namespace kvilo
