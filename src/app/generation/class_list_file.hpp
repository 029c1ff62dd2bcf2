#pragma once

#include <QString>
#include <stdexcept>

namespace kvilo {

// A class list file that cannot be read, with the reason in Bulgarian.
class ClassListFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The first field of each line of a CSV text, with its quotes taken off. Spreadsheets save with a
// comma, a semicolon (where the comma is the decimal sign) or a tab between the fields.
QString first_csv_column(const QString& csv);

// The names in a class list file, one a line: a .csv file's first column, any other file as it
// is. The file is UTF-8, with or without a byte-order mark, with any line endings.
QString read_class_list_file(const QString& path);

}  // namespace kvilo
