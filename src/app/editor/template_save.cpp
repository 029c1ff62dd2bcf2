#include "app/editor/template_save.hpp"

#include <string>
#include <string_view>
#include <system_error>

#include "generator/errors.hpp"
#include "template/template_text.hpp"

namespace kvilo {

namespace {

// The PDF writer words its failures for PDFs; the editor shows the system's own description.
// These hooks keep the error that ended the save: the last failed attempt to create the hidden
// file, or else the first step that failed after it was created.
FileSystemOps noting_faults(const FileSystemOps& ops, std::error_code& fault) {
    const auto first = [&fault](std::error_code error) {
        if (error && !fault) {
            fault = error;
        }
        return error;
    };
    return {
        [&ops, &fault](const std::string& path, int& fd) { return fault = ops.open(path, fd); },
        [&ops, first](int fd, std::string_view bytes) { return first(ops.write(fd, bytes)); },
        [&ops, first](int fd) { return first(ops.sync(fd)); },
        [&ops, first](int fd) { return first(ops.close(fd)); },
        [&ops, first](const std::string& from, const std::string& to) {
            return first(ops.rename(from, to));
        },
    };
}

}  // namespace

void save_template(const std::filesystem::path& target, const Json& tpl, const FileSystemOps& ops) {
    std::error_code fault;
    try {
        write_output_file(target, template_file_bytes(tpl), noting_faults(ops, fault));
    } catch (const OutputPermissionError&) {
        // A read-only file is refused before any step is tried.
        throw TemplateSaveError(
            (fault ? fault : std::make_error_code(std::errc::permission_denied)).message());
    } catch (const std::runtime_error& e) {
        throw TemplateSaveError(fault ? fault.message() : e.what());
    }
}

}  // namespace kvilo
