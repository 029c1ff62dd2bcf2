#pragma once

#include <QString>
#include <stdexcept>

#include "template/text_decoding.hpp"

namespace kvilo {

// A class list file that cannot be read, with the reason in Bulgarian.
class ClassListFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The names of a class list file, one a line, and how its bytes were written.
struct ClassListFile {
    QString names;
    TextEncoding encoding;
};

// The class list file at `path`, read as the command line reads a class list: a regular file of
// at most CLASS_LIST_FILE_LIMIT bytes, never a device or a pipe, in UTF-8, UTF-16 or
// Windows-1251, a .csv or .tsv file by its column of names. Throws ClassListFileError with the
// command line's reason. Takes no longer than reading that much: the window calls it on a
// thread of its own all the same.
ClassListFile read_class_list_file(const QString& path);

}  // namespace kvilo
