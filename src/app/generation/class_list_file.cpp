/*
 * Turns the bytes of a class list file into one name a line. read_class_list_file() fetches the
 * bytes and picks the format by the file's suffix, class_list_text() decodes them, and for CSV
 * first_csv_column() keeps the first field of each line.
 */
#include "app/generation/class_list_file.hpp"

#include <QFileInfo>
#include <QStringList>
#include <string>
#include <string_view>

#include "app/window/file_path.hpp"
#include "platform/input_file.hpp"
#include "template/unicode_text.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

namespace {

bool is_separator(QChar ch) {
    return ch == u',' || ch == u';' || ch == u'\t';
}

QString first_field(const QString& line) {
    if (!line.startsWith(u'"')) {
        qsizetype end = 0;
        while (end < line.size() && !is_separator(line[end])) {
            ++end;
        }
        return line.left(end);
    }
    // A quoted field may hold separators; "" inside it stands for one quote.
    QString field;
    // The field "Иванова, Ана";5 gives Иванова, Ана. Without a closing quote, the rest of the line
    // is taken.
    for (qsizetype at = 1; at < line.size(); ++at) {
        if (line[at] != u'"') {
            field += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == u'"') {
            field += u'"';
            ++at;
        } else {
            break;
        }
    }
    return field;
}

}  // namespace

QString first_csv_column(const QString& csv) {
    QStringList names;
    for (const QString& line : csv.split(u'\n')) {
        // A blank line stays as an empty entry, so line numbers still match the file's.
        names << first_field(line);
    }
    return names.join(u'\n');
}

QString class_list_text(std::string_view text, bool csv) {
    if (const auto bad = first_invalid_utf8(text)) {
        // The offset counts from 0 and the message from 1, with any byte-order mark included.
        throw ClassListFileError("Списъкът на класа не е текст в UTF-8 (байт " +
                                 std::to_string(*bad + 1) + ").");
    }
    static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    QString names = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The pair goes first; otherwise each Windows line end would become two.
    names.replace("\r\n", "\n").replace(u'\r', u'\n');
    return csv ? first_csv_column(names) : names;
}

QString read_class_list_file(const QString& path) {
    std::string bytes;
    try {
        bytes = read_input_file(to_path(path), CLASS_LIST_FILE_LIMIT);
    } catch (const InputFileError& e) {
        // Callers then have one exception type to catch for both reading and decoding.
        throw ClassListFileError(e.what());
    }
    return class_list_text(bytes,
                           QFileInfo(path).suffix().compare("csv", Qt::CaseInsensitive) == 0);
}

}  // namespace kvilo
