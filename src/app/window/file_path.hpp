#pragma once

#include <QString>
#include <filesystem>

namespace kvilo {

// A path from a file dialog, in the form the file system functions take.
std::filesystem::path to_path(const QString& path);

// The folder that holds the file at `path`, for the next dialog of the same kind to open in.
QString folder_of(const QString& path);

// Where a file dialog opens: `last_used`, the folder of the last file of its kind, else the user's
// Documents folder (or the home folder where there is none). Never the program's own folder or
// the working folder: on Windows those are where the program is installed, which only an
// administrator may write.
QString dialog_folder(const QString& last_used);

}  // namespace kvilo
