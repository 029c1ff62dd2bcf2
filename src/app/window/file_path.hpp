#pragma once

#include <QString>
#include <filesystem>

namespace kvilo {

// A path from a file dialog, in the form the file system functions take.
std::filesystem::path to_path(const QString& path);

// The folder that holds the file at `path`, for the next dialog of the same kind to open in.
QString folder_of(const QString& path);

}  // namespace kvilo
