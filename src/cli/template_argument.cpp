/*
 * Finds the template that a command-line argument means, trying the file system before the
 * built-in names. An argument that has a dot or a slash is treated as a path only, so a mistyped
 * file name gets the file error and not the list of built-in templates.
 */
#include "cli/template_argument.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/utf8_path.hpp"
#include "template/template_text.hpp"

namespace kvilo::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* LOAD_FAILED = "Не мога да заредя файла:\n\n";

// Anything at all at `path`, a broken link included: the teacher meant that file.
bool something_at(const fs::path& path) {
    // The error code keeps a failed lookup from throwing. A failure other than "not found" counts
    // as something there, so reading the file then reports the trouble.
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Written as a built-in template's name would be: no folder and no extension.
bool written_as_name(const std::string& argument) {
    return !argument.empty() && argument.find_first_of("./\\") == std::string::npos;
}

// `nor` continues the sentence when a file was looked for as well.
std::runtime_error no_such_template(const std::string& argument, std::string_view nor) {
    return std::runtime_error("Няма вграден шаблон „" + argument + "“" + std::string(nor) +
                              ".\nВградените шаблони са: " + builtin_template_names() + ".");
}

}  // namespace

const BuiltinTemplate& builtin_named(const std::string& name) {
    if (const BuiltinTemplate* builtin = find_builtin_template(name)) {
        return *builtin;
    }
    throw no_such_template(name, "");
}

Template load_template_argument(const std::string& argument) {
    const fs::path path = utf8_path(argument);
    // "abc" can reach the built-in names; "abc.json" goes on to the reader below even when no such
    // file exists.
    if (!something_at(path) && written_as_name(argument)) {
        if (const BuiltinTemplate* builtin = find_builtin_template(argument)) {
            return builtin->parsed();
        }
        throw no_such_template(argument, ", нито файл с това име");
    }
    try {
        return read_template_file(path);
    } catch (const TemplateReadError& e) {
        throw std::runtime_error(LOAD_FAILED + std::string(e.what()));
    }
}

}  // namespace kvilo::cli
