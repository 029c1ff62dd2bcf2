#pragma once

#include <QString>
#include <stdexcept>
#include <string_view>

namespace kvilo {

// A class list file that cannot be read, with the reason in Bulgarian.
class ClassListFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The first field of each line of a CSV text, with its quotes taken off. Spreadsheets save with a
// comma, a semicolon (where the comma is the decimal sign) or a tab between the fields.
QString first_csv_column(const QString& csv);

// The names of a class list file's bytes, one a line: a .csv file's first column, any other file
// as it is. The bytes are UTF-8, with or without a byte-order mark, with any line endings. This is
// where a list's bytes become text.
QString class_list_text(std::string_view bytes, bool csv);

// The names in the class list file at `path`, read as the command line reads a class list: a
// regular file of at most CLASS_LIST_FILE_LIMIT bytes, never a device or a pipe. Throws
// ClassListFileError with the command line's reason. Takes no longer than reading that much:
// the window calls it on a thread of its own all the same.
QString read_class_list_file(const QString& path);

}  // namespace kvilo
