/*
 * Reads JSON text into a tree and writes it back, turning the reader's failures into Bulgarian
 * messages that name a line and column where one is known. Text from a file and text from the
 * editor meet in parse_json_in, which refuses a byte-order mark, checks the UTF-8 and only then
 * parses. A parse error goes first to missing_character, which scans the text again to find a
 * missing comma, colon or bracket, and then to a table of wordings. TextFault keeps the whole text
 * beside the part that is parsed, so that places match what the person sees.
 */
#include "template/template_text.hpp"

#include <algorithm>
#include <array>

#include "platform/input_file.hpp"
#include "template/json_prefix.hpp"
#include "template/json_tree.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

#ifdef _WIN32
constexpr std::string_view LINE_TERMINATOR = "\r\n";
#else
constexpr std::string_view LINE_TERMINATOR = "\n";
#endif

// The reader's own descriptions, in Bulgarian, for the faults a person meets most often.
struct FaultWording {
    std::string_view reader_says;
    std::string_view description;
};

// The first entry whose phrase occurs in the reader's message wins, so the order matters.
// "unexpected end of input" contains both "expected end of input" and "unexpected", and must stand
// before them; the bare "unexpected" stays last as the catch-all.
constexpr std::array FAULT_WORDING = {
    FaultWording{"unexpected end of input", "текстът свършва по-рано от очакваното"},
    FaultWording{"control character", "управляващ знак в низ трябва да се запише с \\"},
    FaultWording{"missing closing quote", "липсват затварящи кавички"},
    FaultWording{"expected end of input", "след JSON стойността има още текст"},
    FaultWording{"surrogate", "непълна двойка сурогати в \\u"},
    FaultWording{"ill-formed UTF-8", "невалиден UTF-8"},
    FaultWording{"invalid number", "невалидно число"},
    FaultWording{"invalid literal", "непозната дума (позволени са true, false и null)"},
    FaultWording{"unexpected", "неочакван знак"},
};

// The line and column of the character that starts at `byte`.
TextPosition position_of(std::string_view text, std::size_t byte) {
    TextPosition position;
    std::size_t line_start = 0;
    // A byte past the end is held to the end, which gives the place just after the last character.
    const std::size_t end = std::min(byte, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            line_start = i + 1;
        }
    }
    // The column counts characters, not bytes: in "a\nдб" the letter б starts at byte 4, its line
    // at byte 2, and the one character between them makes it column 2.
    position.column = code_point_count(text.substr(line_start, end - line_start)) + 1;
    return position;
}

// "Ред 4, знак 13", or with "ред" inside a sentence.
std::string place_text(TextPosition position, std::string_view line_word = "Ред") {
    return std::string(line_word) + " " + std::to_string(position.line) + ", знак " +
           std::to_string(position.column);
}

// A fault in the JSON text `json`, which lies inside the whole text the reader was given, at a
// byte of `json`. Messages and places count from the start of the whole text.
class TextFault {
  public:
    // `json` must be a view into the buffer of `whole`, because position() subtracts their data
    // pointers. Both are borrowed, so the texts must outlive this object.
    TextFault(std::string_view whole, std::string_view json) : whole(whole), json(json) {}

    TextPosition position(std::size_t json_byte) const {
        return position_of(whole, static_cast<std::size_t>(json.data() - whole.data()) + json_byte);
    }

    // Adds the closing full stop itself, so descriptions are passed without one.
    TemplateReadError at(std::size_t json_byte, std::string_view description) const {
        const TextPosition where = position(json_byte);
        return TemplateReadError(place_text(where) + ": " + std::string(description) + ".", where);
    }

  private:
    std::string_view whole;
    std::string_view json;
};

std::string missing_closing_bracket(const OpenBracket& unclosed) {
    return unclosed.bracket == '{' ? "липсва затваряща скоба } на обекта"
                                   : "липсва затваряща скоба ] на масива";
}

// The faults where the reader knows what it expected: a comma, a colon, a closing bracket. The
// place named is where the missing character goes, or where the unclosed bracket opened.
std::optional<TemplateReadError> missing_character(const TextFault& fault, std::string_view json,
                                                   const Json::parse_error& e) {
    const std::string_view what = e.what();
    // A token that is itself malformed is that fault, whatever came before it.
    if (what.find("last read:") != std::string_view::npos) {
        return std::nullopt;
    }
    const bool at_end = what.find("unexpected end of input") != std::string_view::npos;
    const JsonPrefix scan = scan_json_prefix(json, e.byte, at_end);
    if (at_end) {
        // With no bracket open, as for an empty text, parse_failure falls back to its table and
        // says that the text ends too early.
        if (scan.open.empty()) {
            return std::nullopt;
        }
        // The place reported is the opening bracket, as the end of the text does not show which
        // one lacks its partner. The scan's closed_too_far_left, when set, is preferred to the
        // innermost open bracket.
        const OpenBracket unclosed = scan.closed_too_far_left.value_or(scan.open.back());
        return fault.at(unclosed.at, missing_closing_bracket(unclosed) + ", който започва тук");
    }
    // The tests below read both tokens and the innermost bracket, so all three must exist.
    if (!scan.failing || !scan.before || scan.open.empty()) {
        return std::nullopt;
    }
    const JsonToken& failing = *scan.failing;
    const JsonToken& before = *scan.before;
    const OpenBracket& innermost = scan.open.back();
    const bool closes_innermost = failing.first == (innermost.bracket == '{' ? '}' : ']');
    if (what.find("expected ':'") != std::string_view::npos) {
        return fault.at(before.end, "липсва двоеточие");
    }
    // Here the bracket is the right one and the comma is the fault: for [1,] the place is the
    // comma's and the message names the ].
    if (closes_innermost && before.first == ',') {
        return fault.at(before.begin, std::string("излишна запетая преди ") + failing.first);
    }
    if (what.find("expected '}'") == std::string_view::npos &&
        what.find("expected ']'") == std::string_view::npos) {
        return std::nullopt;
    }
    // Two values with nothing between them, as in [1 2]: the comma belongs right after the earlier
    // token.
    if (failing.starts_value()) {
        return fault.at(before.end, "липсва запетая");
    }
    // In [{"a":1] the ] arrives while the { is still open: the fault is placed at the ], and the
    // message also says where the { began.
    if (failing.closes()) {
        return fault.at(failing.begin, missing_closing_bracket(innermost) + " от " +
                                           place_text(fault.position(innermost.at), "ред"));
    }
    return std::nullopt;
}

// The explanation from the scan is tried first because it names the spot to mend. A message that
// matches no phrase of the table is called a plain syntax error.
TemplateReadError parse_failure(const TextFault& fault, std::string_view json,
                                const Json::parse_error& e) {
    if (auto missing = missing_character(fault, json, e)) {
        return *missing;
    }
    const std::string what = e.what();
    std::string_view description = "синтактична грешка";
    for (const auto& wording : FAULT_WORDING) {
        if (what.find(wording.reader_says) != std::string::npos) {
            description = wording.description;
            break;
        }
    }
    // The position nlohmann reports is the byte after the one that failed.
    return fault.at(e.byte == 0 ? 0 : e.byte - 1, description);
}

std::string too_deep_message() {
    return "Текстът е вложен в повече от " + std::to_string(MAX_NESTING) + " нива.";
}

// Reads `json`, a part of `whole`; the places in messages count from the start of `whole`.
Json parse_json_in(std::string_view whole, std::string_view json) {
    // The mark is itself valid UTF-8 and nlohmann skips it, so neither step below would refuse it.
    // Trimming the editor's text leaves it in place too, as it is not Unicode white space.
    if (json.starts_with(UTF8_BOM)) {
        throw TemplateReadError(
            "Текстът започва със знак за ред на байтовете (BOM). Запиши файла като UTF-8 без "
            "BOM.");
    }
    const TextFault fault(whole, json);
    if (const auto bad = first_invalid_utf8(json)) {
        throw fault.at(*bad, "текстът не е валиден UTF-8");
    }
    try {
        // The callback's TemplateReadError is not one of nlohmann's exceptions, so it passes the
        // handlers below unchanged.
        return parse_json_tree(json, MAX_NESTING,
                               [] { throw TemplateReadError(too_deep_message()); });
    } catch (const Json::parse_error& e) {
        throw parse_failure(fault, json, e);
    } catch (const Json::out_of_range&) {
        // Unlike a parse error, this exception carries no byte position, so the message names no
        // place.
        throw TemplateReadError("Число в текста е извън допустимия обхват.");
    }
}

}  // namespace

Json parse_template_text(std::string_view text) {
    return parse_json_in(text, text);
}

Json parse_editor_text(std::string_view text) {
    // Trimming gives a view into `text`, not a copy, which is what lets TextFault count from the
    // untrimmed start.
    return parse_json_in(text, trim_unicode_white_space(text));
}

std::string template_json_text(const Json& value) {
    // The last argument keeps non-ASCII characters unescaped. A string in the tree that is not
    // valid UTF-8 makes dump throw Json::type_error.
    return value.dump(2, ' ', false);
}

std::string number_text(const Json& number) {
    return number.dump();
}

std::string read_template_bytes(const std::filesystem::path& path) {
    try {
        return read_input_file(path, TEMPLATE_FILE_LIMIT);
    } catch (const InputFileError& e) {
        // Rethrown as the reader's own error type, so callers handle one exception for unreadable
        // files and faulty JSON alike.
        throw TemplateReadError(e.what());
    }
}

Json read_template_file(const std::filesystem::path& path) {
    return parse_template_text(read_template_bytes(path));
}

std::string template_file_bytes(const Json& value) {
    const std::string text = template_json_text(value);
    if (LINE_TERMINATOR == "\n") {
        return text;
    }
    std::string bytes;
    // Leaves a sixteenth more room for the added carriage returns, 1700 bytes for a text of 1600;
    // a text with more lines merely grows the string again.
    bytes.reserve(text.size() + text.size() / 16);
    for (const char ch : text) {
        // JSON writes a line break inside a string as an escape, so the raw ones found here are
        // layout and replacing them changes no value.
        if (ch == '\n') {
            bytes += LINE_TERMINATOR;
        } else {
            bytes += ch;
        }
    }
    return bytes;
}

}  // namespace kvilo
