#pragma once

#include <string>
#include <string_view>

namespace kvilo {

// The names in a table of pupils that a spreadsheet or a gradebook saved as CSV or TSV (fields
// between ";", "," or tabs, quoted where they hold one), one a line. The column is the one
// whose heading in the first row holds "име" ("Име и фамилия"), the heading left out; without
// such a heading, the first column with a letter in it, so that a column of numbers before the
// names is passed over. `text` is UTF-8 with lines ending in LF.
std::string name_column(std::string_view text);

}  // namespace kvilo
