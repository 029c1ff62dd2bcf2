/*
 * Reads a class list into names and checks that a class set can be numbered with seeds. The file
 * reader caps the size, then hands the bytes to the parser, which refuses the whole list at the
 * first bad name and checks the number of names last. The set check stands apart: both the outline
 * and the drawing of a set run it before they plan a variant.
 */
#include "worksheet/class_set.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "generator/errors.hpp"
#include "platform/input_file.hpp"
#include "platform/utf8_path.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

// The first control character of valid UTF-8 `name` (C0, DEL or C1), or nothing. A name holds
// none: a list saved as UTF-16 reads as UTF-8 with a NUL after every letter.
std::optional<unsigned> first_control_character(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Bytes of longer UTF-8 sequences are 0x80 or more, so a match here is a whole character.
        if (byte < 0x20 || byte == 0x7F) {
            return byte;
        }
        // U+0080 to U+009F are C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                // After C2 the second byte equals the code point: C2 85 is U+0085.
                return next;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> parse_class_list(std::string_view text) {
    // This comes first because the scan for control characters relies on valid UTF-8. The offset
    // counts from 0 and the message from 1.
    if (const auto bad = first_invalid_utf8(text)) {
        throw ClassListError(
            "Списъкът на класа не е текст в UTF-8 (байт " + std::to_string(*bad + 1) + ").", 0);
    }
    // Editors on Windows may start a UTF-8 file with a byte-order mark.
    static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    std::vector<std::string> names;
    std::size_t line_no = 0;
    std::size_t first_line_past_limit = 0;
    while (!text.empty()) {
        // Lines end in LF, CR LF, or CR alone as old Mac editors write them.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end);
        // Takes off the line end: two bytes for CR LF, one for a lone CR or LF, none when the last
        // line has no end. An empty line still loses its end here, so each turn shortens the text
        // and the loop finishes.
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
        // Counted before empty lines are skipped, so the number matches what an editor shows.
        ++line_no;
        const std::string_view name = trim_unicode_white_space(line);
        if (name.empty()) {
            continue;
        }
        if (const auto control = first_control_character(name)) {
            throw ClassListError("Името на ред " + std::to_string(line_no) +
                                     " съдържа управляващ знак (" + code_point_name(*control) +
                                     "), който не се печата. Списъкът трябва да е текст в UTF-8, "
                                     "по едно име на ред.",
                                 line_no);
        }
        // Code points count, not bytes: 60 Cyrillic letters take 120 bytes and still pass.
        if (const std::size_t length = code_point_count(name); length > MAX_NAME_CHARS) {
            throw ClassListError("Името на ред " + std::to_string(line_no) + " е твърде дълго: " +
                                     std::to_string(length) + " знака, а най-много са " +
                                     std::to_string(MAX_NAME_CHARS) + ".",
                                 line_no);
        }
        names.emplace_back(name);
        // True once, at the 61st name. Reading goes on so that the message can give the full
        // count: 65 names report 65, with the line of the 61st.
        if (names.size() == static_cast<std::size_t>(MAX_VARIANTS) + 1) {
            first_line_past_limit = line_no;
        }
    }
    if (names.size() > static_cast<std::size_t>(MAX_VARIANTS)) {
        throw ClassListError("Списъкът има " + std::to_string(names.size()) +
                                 " имена, а най-много са " + std::to_string(MAX_VARIANTS) + ".",
                             first_line_past_limit);
    }
    return names;
}

std::vector<std::string> read_class_list_file(const std::filesystem::path& path) {
    std::string text;
    try {
        text = read_input_file(path, CLASS_LIST_FILE_LIMIT);
    } catch (const InputFileError& e) {
        throw GenerationError(std::string("Не мога да заредя файла:\n\n") + e.what());
    }
    if (text.empty()) {
        throw GenerationError("Списъкът на класа " + path_utf8(path) + " е празен.");
    }
    std::vector<std::string> names = parse_class_list(text);
    // Reached by a file with only white space or a byte-order mark.
    if (names.empty()) {
        throw GenerationError("Списъкът на класа " + path_utf8(path) +
                              " не съдържа нито едно име.");
    }
    return names;
}

void check_class_set(const ClassSet& set, std::int64_t seed) {
    const int count = set.size();
    if (count < 1 || count > MAX_VARIANTS) {
        throw GenerationError("Броят варианти трябва да е от 1 до " + std::to_string(MAX_VARIANTS) +
                              ".");
    }
    // The last variant's seed is seed + count − 1. The limit is lowered instead of the seed
    // raised, as that sum could overflow. With 60 variants the largest seed allowed is the maximum
    // less 59.
    if (seed > std::numeric_limits<std::int64_t>::max() - (count - 1)) {
        throw GenerationError("Seed " + std::to_string(seed) + " е твърде голям за " +
                              std::to_string(count) + " варианта: последният вариант би минал " +
                              "най-голямото възможно seed " +
                              std::to_string(std::numeric_limits<std::int64_t>::max()) + ".");
    }
}

}  // namespace kvilo
