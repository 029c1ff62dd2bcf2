#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "template/text_decoding.hpp"

namespace kvilo {

// A class list file's text, one name a line (lines end in LF), and how its bytes were written.
struct ClassListText {
    std::string names;
    TextEncoding encoding;
};

// The text of a class list file's bytes, in any encoding decode_text reads; a table (a .csv or
// .tsv file, as is_class_table says) gives its column of names. Throws ClassListError when the
// bytes are no text.
ClassListText decode_class_list(std::string_view bytes, bool table);

// True for a file that a spreadsheet or a gradebook saved as a table: a .csv or a .tsv.
bool is_class_table(const std::filesystem::path& path);

}  // namespace kvilo
