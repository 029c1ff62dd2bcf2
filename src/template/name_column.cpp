#include "template/name_column.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kvilo {

namespace {

using Row = std::vector<std::string>;

// The separator of the table: the first of tab, ";" and "," that the first row holds, so that a
// comma inside a name ("Петров, Иван") does not split a table of semicolons.
char separator_of(std::string_view first_row) {
    for (const char separator : {'\t', ';', ','}) {
        if (first_row.find(separator) != std::string_view::npos) {
            return separator;
        }
    }
    return ';';
}

// The fields of `line`, with their quotes taken off; "" inside quotes stands for one quote.
Row fields_of(std::string_view line, char separator) {
    Row fields(1);
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char ch = line[at];
        if (quoted) {
            if (ch != '"') {
                fields.back() += ch;
            } else if (at + 1 < line.size() && line[at + 1] == '"') {
                fields.back() += '"';
                ++at;
            } else {
                quoted = false;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == separator) {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

bool has_letter(std::string_view text) {
    for (int32_t at = 0; at < static_cast<int32_t>(text.size());) {
        UChar32 ch = 0;
        U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), ch);
        if (ch >= 0 && u_isalpha(ch)) {
            return true;
        }
    }
    return false;
}

bool heads_names(std::string_view heading) {
    icu::UnicodeString lower = icu::UnicodeString::fromUTF8(heading);
    lower.toLower();
    return lower.indexOf(icu::UnicodeString::fromUTF8("име")) >= 0;
}

const std::string& field_or_empty(const Row& row, std::size_t column) {
    static const std::string EMPTY;
    return column < row.size() ? row[column] : EMPTY;
}

}  // namespace

std::string name_column(std::string_view text) {
    // Every line is a row, the empty one after the last line end too, so that the names keep
    // the file's lines.
    const char separator = separator_of(text.substr(0, text.find('\n')));
    std::vector<Row> rows;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        rows.push_back(fields_of(text.substr(0, end), separator));
        text.remove_prefix(end + 1);
    }
    rows.push_back(fields_of(text, separator));
    std::size_t first_name_row = 0;
    std::optional<std::size_t> column;
    const auto heading = std::find_if(rows[0].begin(), rows[0].end(),
                                      [](const std::string& field) { return heads_names(field); });
    if (heading != rows[0].end()) {
        column = static_cast<std::size_t>(heading - rows[0].begin());
        first_name_row = 1;
    }
    std::size_t widest = 0;
    for (const Row& row : rows) {
        widest = std::max(widest, row.size());
    }
    for (std::size_t at = 0; !column && at < widest; ++at) {
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const Row& row) { return has_letter(field_or_empty(row, at)); })) {
            column = at;
        }
    }
    std::string names;
    for (std::size_t row = first_name_row; row < rows.size(); ++row) {
        if (row > first_name_row) {
            names += '\n';
        }
        names += field_or_empty(rows[row], column.value_or(0));
    }
    return names;
}

}  // namespace kvilo
