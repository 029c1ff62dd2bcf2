#pragma once

#include <QString>
#include <filesystem>

namespace kvilo {

// A path from a file dialog, in the form the file system functions take.
std::filesystem::path to_path(const QString& path);

}  // namespace kvilo
