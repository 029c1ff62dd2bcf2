#pragma once

#include <filesystem>
#include <stdexcept>

#include "template/template.hpp"
#include "worksheet/output_file.hpp"

namespace kvilo {

// A template file that could not be written; the message is the system's description.
class TemplateSaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes `tpl` as a template file. Like the PDF it goes to a hidden file beside the target first,
// so a failed save leaves an existing file as it was.
void save_template(const std::filesystem::path& target, const Json& tpl,
                   const FileSystemOps& ops = FileSystemOps::real());

}  // namespace kvilo
