#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "template/template.hpp"

namespace kvilo {

// A place in a text: line and column from 1, the column counted in characters (code points).
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;

    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// A text or file that cannot be read as a template; the message describes the fault in Bulgarian.
class TemplateReadError : public std::runtime_error {
  public:
    explicit TemplateReadError(const std::string& message,
                               std::optional<TextPosition> where = std::nullopt)
        : std::runtime_error(message), where_(where) {}

    // The place the message begins with ("Ред 4, знак 13: …"), when it names one.
    const std::optional<TextPosition>& where() const { return where_; }

  private:
    std::optional<TextPosition> where_;
};

// No template comes anywhere near this depth; the bound keeps writing and copying from
// overflowing the stack on a hostile document.
inline constexpr int MAX_NESTING = 256;

// One JSON value in strict UTF-8 with nothing but JSON white space around it. A byte-order mark,
// raw control characters in strings and numbers out of range are refused; a member named twice
// keeps the later value at the place of the first.
Json parse_template_text(std::string_view text);

// The editor's text is trimmed of Unicode white space before it is read; the places in messages
// still count from the start of the untrimmed text.
Json parse_editor_text(std::string_view text);

// The template JSON text: two-space indentation, one element or member a line, non-ASCII as
// itself, no final line break.
std::string template_json_text(const Json& value);

// The text form of a number, as the template JSON text writes it ("12", "1.5").
std::string number_text(const Json& number);

// Templates teachers make run to a few megabytes (pools of thousands of entries); the parsed
// JSON takes ten or more times its text in memory, so a text much beyond this would not leave a
// desktop's memory to work in.
inline constexpr std::uintmax_t TEMPLATE_FILE_LIMIT = std::uintmax_t{64} * 1024 * 1024;

// The bytes of a file, for reading as a template; throws TemplateReadError, naming the file and
// the cause, when it cannot be read, is not a regular file or is larger than
// TEMPLATE_FILE_LIMIT.
std::string read_template_bytes(const std::filesystem::path& path);

// Reads a template file (UTF-8 without a byte-order mark).
Json read_template_file(const std::filesystem::path& path);

// The bytes of a template file: the JSON text with the platform's line terminator.
std::string template_file_bytes(const Json& value);

}  // namespace kvilo
