#include "template/template_text.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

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

// The 1-based line and column of the character that starts at `byte`.
std::pair<std::size_t, std::size_t> line_and_column(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t line_start = 0;
    const std::size_t end = std::min(byte, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return {line, code_point_count(text.substr(line_start, end - line_start)) + 1};
}

std::string describe_parse_error(std::string_view text, const Json::parse_error& e) {
    const std::string what = e.what();
    std::string_view description = "синтактична грешка";
    for (const auto& wording : FAULT_WORDING) {
        if (what.find(wording.reader_says) != std::string::npos) {
            description = wording.description;
            break;
        }
    }
    // The position nlohmann reports is the byte after the one that failed.
    const auto [line, column] = line_and_column(text, e.byte == 0 ? 0 : e.byte - 1);
    std::ostringstream out;
    out << "Ред " << line << ", знак " << column << ": " << description << ".";
    return out.str();
}

std::string too_deep_message() {
    return "Текстът е вложен в повече от " + std::to_string(MAX_NESTING) + " нива.";
}

}  // namespace

Json parse_template_text(std::string_view text) {
    if (text.starts_with(UTF8_BOM)) {
        throw TemplateReadError(
            "Текстът започва със знак за ред на байтовете (BOM). Запиши файла като UTF-8 без "
            "BOM.");
    }
    if (const auto bad = first_invalid_utf8(text)) {
        const auto [line, column] = line_and_column(text, *bad);
        throw TemplateReadError("Ред " + std::to_string(line) + ", знак " + std::to_string(column) +
                                ": текстът не е валиден UTF-8.");
    }
    const auto refuse_too_deep = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= MAX_NESTING) {
            throw TemplateReadError(too_deep_message());
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), refuse_too_deep);
    } catch (const Json::parse_error& e) {
        throw TemplateReadError(describe_parse_error(text, e));
    } catch (const Json::out_of_range&) {
        throw TemplateReadError("Число в текста е извън допустимия обхват.");
    }
}

Json parse_editor_text(std::string_view text) {
    return parse_template_text(trim_unicode_white_space(text));
}

std::string template_json_text(const Json& value) {
    return value.dump(2, ' ', false);
}

std::string number_text(const Json& number) {
    return number.dump();
}

Json read_template_file(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw TemplateReadError(std::make_error_code(std::errc::is_a_directory).message());
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int err = errno != 0 ? errno : ENOENT;
        throw TemplateReadError(std::generic_category().message(err));
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw TemplateReadError(std::make_error_code(std::errc::io_error).message());
    }
    return parse_template_text(bytes);
}

std::string template_file_bytes(const Json& value) {
    const std::string text = template_json_text(value);
    if (LINE_TERMINATOR == "\n") {
        return text;
    }
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (const char ch : text) {
        if (ch == '\n') {
            bytes += LINE_TERMINATOR;
        } else {
            bytes += ch;
        }
    }
    return bytes;
}

}  // namespace kvilo
