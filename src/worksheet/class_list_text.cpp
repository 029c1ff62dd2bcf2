/*
 * Turns the raw bytes of a class list file into UTF-8 text with LF line ends, and picks out the
 * names when the file is a table. The caller asks is_class_table about the path and passes the
 * answer on.
 */
#include "worksheet/class_list_text.hpp"

#include <algorithm>
#include <cctype>

#include "platform/utf8_path.hpp"
#include "template/name_column.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

ClassListText decode_class_list(std::string_view bytes, bool table) {
    DecodedText decoded;
    try {
        decoded = decode_text(bytes);
    } catch (const TextDecodingError& e) {
        throw ClassListError(std::string("Списъкът на класа не може да се прочете: ") + e.what(),
                             0);
    }
    std::string text;
    text.reserve(decoded.utf8.size());
    // Lines end in LF, CR LF, or CR alone as old Mac editors write them.
    for (std::size_t at = 0; at < decoded.utf8.size(); ++at) {
        const char ch = decoded.utf8[at];
        // A CR before an LF is dropped, as the LF is copied next: "a\r\nb\rc" becomes "a\nb\nc".
        if (ch != '\r') {
            text += ch;
        } else if (at + 1 == decoded.utf8.size() || decoded.utf8[at + 1] != '\n') {
            text += '\n';
        }
    }
    return {table ? name_column(text) : std::move(text), decoded.encoding};
}

bool is_class_table(const std::filesystem::path& path) {
    std::string extension = path_utf8(path.extension());
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension == ".csv" || extension == ".tsv";
}

}  // namespace kvilo
