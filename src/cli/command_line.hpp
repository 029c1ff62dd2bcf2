#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "worksheet/build_pdf.hpp"

namespace kvilo::cli {

struct GenerateCommand {
    // A template file, or the name of a built-in template; the basic built-in one when absent.
    std::optional<std::string> template_file;
    std::string level = "both";
    bool include_key = true;
    std::int64_t seed = 42;
    bool solved = false;                    // the exercise pages again, solved, after the key
    bool crossword_numbers = false;         // clue numbers in the crossword's grid
    std::optional<std::string> output;      // kvilo_exercises_{level}.pdf when absent
    std::optional<int> variants;            // a class set of this many worksheets
    std::optional<std::string> names_file;  // a class list: one worksheet per name
    bool compact = false;                   // several exercises on a sheet
    bool duplex = false;                    // each worksheet and the key from an odd page
    bool classroom = false;                 // paper a class can follow
};

struct ValidateCommand {
    std::string file;  // or the name of a built-in template
};

// Prints a built-in template: the basic one when no name is given.
struct TemplateCommand {
    std::optional<std::string> name;
};
// Lists the built-in templates.
struct TemplatesCommand {};
struct HelpCommand {};
struct VersionCommand {};

using Command = std::variant<GenerateCommand, ValidateCommand, TemplateCommand, TemplatesCommand,
                             HelpCommand, VersionCommand>;

// Words on the command line that make no command; the message says which.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name.
Command parse_command_line(const std::vector<std::string>& args);

}  // namespace kvilo::cli
