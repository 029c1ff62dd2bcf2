/*
 * Pins the text form of templates: what the parsers accept, how they word and place a refusal, and
 * what the writer produces. parse_template_text takes the JSON as it stands, while
 * parse_editor_text first trims Unicode white space; both refuse with a TemplateReadError, whose
 * message is in Bulgarian and which can carry a line and column. template_json_text writes a value
 * back with its member order kept, and the file functions move that text to and from disk. Two
 * parameterized suites hold the faults as tables, one for the message alone and one for the
 * message with its place.
 */
#include "template/template_text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using ::testing::HasSubstr;

// An accepted text gives "(accepted)", which matches none of the expected messages, so the
// comparison fails readably. Exceptions of other types pass through.
std::string refusal_of(std::string_view text) {
    try {
        parse_template_text(text);
    } catch (const TemplateReadError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(TemplateText, WritesTheTemplateTextForm) {
    // б stands before а in the input and must stay there: members are not sorted. Empty containers
    // stay on one line, others indent by two spaces a level, and no line end follows the last
    // brace.
    const Json value = parse_template_text(
        R"({"б":[],"а":{},"list":[1,1.5,-2,true,null,"x"],"nested":{"k":["v"]}})");
    EXPECT_EQ(template_json_text(value),
              "{\n"
              "  \"б\": [],\n"
              "  \"а\": {},\n"
              "  \"list\": [\n"
              "    1,\n"
              "    1.5,\n"
              "    -2,\n"
              "    true,\n"
              "    null,\n"
              "    \"x\"\n"
              "  ],\n"
              "  \"nested\": {\n"
              "    \"k\": [\n"
              "      \"v\"\n"
              "    ]\n"
              "  }\n"
              "}");
}

TEST(TemplateText, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    const Json value = std::string("\"\\\n\r\t\b\f\x01\x1f\x7f/ё„“✅");
    EXPECT_EQ(template_json_text(value), R"("\"\\\n\r\t\b\f\u0001\u001f)"
                                         "\x7f/ё„“✅\"");
}

TEST(TemplateText, KeepsMemberOrderAndUnknownMembersThroughARoundTrip) {
    // Already in the written form, so the round trip can be compared byte for byte.
    const std::string text =
        "{\n  \"zeta\": 1,\n  \"meta\": {\n    \"свое\": \"поле\"\n  },\n  \"alpha\": [\n    "
        "\"ъ\"\n  ]\n}";
    EXPECT_EQ(template_json_text(parse_template_text(text)), text);
}

TEST(TemplateText, LaterDuplicateWinsAtThePlaceOfTheFirst) {
    const Json value = parse_template_text(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(template_json_text(value), "{\n  \"a\": 3,\n  \"b\": 2\n}");
}

TEST(TemplateText, NumbersKeepTheirTextForm) {
    // 12.0 must not shrink to 12: a number written with a fraction keeps it, while 12 gains none.
    for (const std::string number : {"12", "1.5", "-7", "0.1", "1e+100", "12.0"}) {
        EXPECT_EQ(number_text(parse_template_text(number)), number);
    }
}

struct Refusal {
    // Also the suffix of the test's name, so it must be unique in the table and use only ASCII
    // letters, digits and underscores.
    const char* name;
    std::string text;
    std::string description;
    // GoogleTest prints the parameter through this, which keeps ill-formed or very long texts out
    // of its output.
    friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

class RefusedText : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedText, IsRefusedWithADescription) {
    EXPECT_EQ(refusal_of(GetParam().text), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Reading, RefusedText,
    ::testing::Values(
        Refusal{"byte_order_mark", "\xEF\xBB\xBF{}",
                "Текстът започва със знак за ред на байтовете (BOM). Запиши файла като UTF-8 без "
                "BOM."},
        Refusal{"invalid_utf8_in_string", "{\n  \"a\": \"\xD0\"\n}",
                "Ред 2, знак 9: текстът не е валиден UTF-8."},
        Refusal{"encoded_surrogate", "\"\xED\xA0\x80\"",
                "Ред 1, знак 2: текстът не е валиден UTF-8."},
        Refusal{"raw_newline_in_string", "{\"a\": \"x\ny\"}",
                "Ред 1, знак 9: управляващ знак в низ трябва да се запише с \\."},
        Refusal{"raw_newline_where_a_comma_is_missing", "{\"a\": 1 \"x\ny\"}",
                "Ред 1, знак 11: управляващ знак в низ трябва да се запише с \\."},
        Refusal{"raw_tab_in_string", "[\"a\tb\"]",
                "Ред 1, знак 4: управляващ знак в низ трябва да се запише с \\."},
        Refusal{"two_values", "{} {}", "Ред 1, знак 4: след JSON стойността има още текст."},
        Refusal{"empty", "", "Ред 1, знак 1: текстът свършва по-рано от очакваното."},
        Refusal{"nan_literal", "[NaN]",
                "Ред 1, знак 2: непозната дума (позволени са true, false и null)."},
        Refusal{"lone_surrogate_escape", R"(["\ud800"])",
                "Ред 1, знак 9: непълна двойка сурогати в \\u."},
        Refusal{"number_overflow", "[1e400]", "Число в текста е извън допустимия обхват."},
        Refusal{"too_deep", std::string(100000, '[') + std::string(100000, ']'),
                "Текстът е вложен в повече от 256 нива."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A fault whose place the message names, and the place the error carries for the editor's cursor.
struct PlacedFault {
    const char* name;
    std::string text;
    std::string message;
    TextPosition where;
    friend void PrintTo(const PlacedFault& c, std::ostream* os) { *os << c.name; }
};

class FaultPlace : public ::testing::TestWithParam<PlacedFault> {};

TEST_P(FaultPlace, MessageAndPlaceAgree) {
    try {
        // Goes through the editor's parser, so the table can hold texts with Unicode white space
        // around the value, which parse_template_text refuses.
        parse_editor_text(GetParam().text);
        ADD_FAILURE() << "accepted";
    } catch (const TemplateReadError& e) {
        EXPECT_EQ(e.what(), GetParam().message);
        // where() is an optional; without this stop the lines below would read an empty one.
        ASSERT_TRUE(e.where().has_value());
        EXPECT_EQ(e.where()->line, GetParam().where.line);
        EXPECT_EQ(e.where()->column, GetParam().where.column);
    }
}

// The built-in template's text with the first `old` after `after` replaced by `replacement`.
std::string default_text_with(std::string_view after, std::string_view old,
                              std::string_view replacement) {
    // The search for old starts where after is found. Both must occur in the template's text: a
    // missing one gives npos, and replace then throws std::out_of_range.
    std::string text = template_json_text(DEFAULT_TEMPLATE());
    const std::size_t at = text.find(old, text.find(after));
    return text.replace(at, old.size(), replacement);
}

// In {"дума": 1 the value is character 10, so the comma is missed at 11; counted in bytes that
// would be 15. In unclosed_inner_object, plain bracket matching would let the last } close meta
// and name the outer object at 1, 1. Its indentation shows that it belongs to the outer object, so
// the { of meta at 2, 11 is named. A broken literal is placed where it stops matching: nul] fails
// at the ], character 8.
INSTANTIATE_TEST_SUITE_P(
    Reading, FaultPlace,
    ::testing::Values(
        // The missing comma goes right after the value before it.
        PlacedFault{"comma_between_members",
                    "{\n  \"a\": 1\n  \"b\": 2\n}",
                    "Ред 2, знак 9: липсва запетая.",
                    {2, 9}},
        PlacedFault{"comma_between_elements", "[1 2]", "Ред 1, знак 3: липсва запетая.", {1, 3}},
        PlacedFault{"comma_between_objects", "[{}\n{}]", "Ред 1, знак 4: липсва запетая.", {1, 4}},
        PlacedFault{"comma_after_a_string_with_brackets",
                    R"({"a": "}\"]" "b": 1})",
                    "Ред 1, знак 13: липсва запетая.",
                    {1, 13}},
        PlacedFault{"comma_counted_in_characters",
                    "{\"дума\": 1 \"б\": 2}",
                    "Ред 1, знак 11: липсва запетая.",
                    {1, 11}},
        PlacedFault{"comma_in_the_built_in_template",
                    default_text_with("\"name\"", "\",\n", "\"\n"),
                    "Ред 3, знак 55: липсва запетая.",
                    {3, 55}},
        PlacedFault{"colon", "{\"a\" 1}", "Ред 1, знак 5: липсва двоеточие.", {1, 5}},
        PlacedFault{"comma_before_a_closing_brace",
                    "{\"a\": 1,}",
                    "Ред 1, знак 8: излишна запетая преди }.",
                    {1, 8}},
        PlacedFault{"comma_before_a_closing_bracket",
                    "[1,]",
                    "Ред 1, знак 3: излишна запетая преди ].",
                    {1, 3}},
        // A closing bracket of the wrong kind names where the open one began.
        PlacedFault{"bracket_closed_by_a_brace",
                    "{\"a\": [1, 2}",
                    "Ред 1, знак 12: липсва затваряща скоба ] на масива от ред 1, знак 7.",
                    {1, 12}},
        PlacedFault{"brace_closed_by_a_bracket",
                    "[1, {\"a\": 1]",
                    "Ред 1, знак 12: липсва затваряща скоба } на обекта от ред 1, знак 5.",
                    {1, 12}},
        // At the end of the text the place is where the unclosed one began.
        PlacedFault{"unclosed_array",
                    "{\"a\": [1, 2",
                    "Ред 1, знак 7: липсва затваряща скоба ] на масива, който започва тук.",
                    {1, 7}},
        PlacedFault{"unclosed_outer_object",
                    "{\"a\": {\"b\": 1}",
                    "Ред 1, знак 1: липсва затваряща скоба } на обекта, който започва тук.",
                    {1, 1}},
        // In indented text the brace that closes a level too far left shows which one is missing.
        PlacedFault{"unclosed_inner_object",
                    "{\n  \"meta\": {\n    \"name\": \"x\"\n  ,\n  \"q\": [\n    1\n  ]\n}",
                    "Ред 2, знак 11: липсва затваряща скоба } на обекта, който започва тук.",
                    {2, 11}},
        PlacedFault{"unclosed_meta_in_the_built_in_template",
                    default_text_with("\"notes\"", "\n  },", "\n  ,"),
                    "Ред 2, знак 11: липсва затваряща скоба } на обекта, който започва тук.",
                    {2, 11}},
        // The editor's text is trimmed, but places count from its first line.
        PlacedFault{"after_blank_lines",
                    "\n\u00a0\n  {\"a\": 1 \"b\": 2}",
                    "Ред 3, знак 10: липсва запетая.",
                    {3, 10}},
        PlacedFault{"invalid_literal",
                    "\n[1, nul]",
                    "Ред 2, знак 8: непозната дума (позволени са true, false и null).",
                    {2, 8}}),
    [](const ::testing::TestParamInfo<PlacedFault>& info) { return info.param.name; });

TEST(TemplateText, NestingUpToTheBoundIsReadAndWritten) {
    const std::string text = std::string(MAX_NESTING, '[') + std::string(MAX_NESTING, ']');
    const Json value = parse_template_text(text);
    // Writing, reading and writing again must give the same text, so a value at the bound survives
    // both directions.
    EXPECT_EQ(template_json_text(parse_template_text(template_json_text(value))),
              template_json_text(value));
    EXPECT_THROW(parse_template_text("[" + text + "]"), TemplateReadError);
}

TEST(TemplateText, EditorTextIsTrimmedOfUnicodeWhiteSpace) {
    // The no-break space, ideographic space and line separator are not JSON white space, so the
    // trimming has to remove them before the parse.
    const Json value = parse_editor_text("\u00a0\u3000\n {\"a\": 1}\u2028\u00a0 ");
    EXPECT_EQ(value, Json({{"a", 1}}));
    // Outside the editor only JSON white space may surround the value.
    EXPECT_THROW(parse_template_text("\u00a0{}"), TemplateReadError);
    // A byte-order mark is not white space, not even in the editor.
    EXPECT_THROW(parse_editor_text("\uFEFF{}"), TemplateReadError);
}

TEST(TemplateFile, RoundTripsTheBuiltInTemplate) {
    testing::TempDir dir;
    const auto path = dir / "t.json";
    testing::write_bytes(path, template_file_bytes(DEFAULT_TEMPLATE()));
    EXPECT_EQ(read_template_file(path), DEFAULT_TEMPLATE());
    // JSON counts both \r and \n as white space, so reading the template back cannot show which
    // line ends were written; only the raw bytes can.
    const std::string bytes = testing::read_bytes(path);
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.ends_with("\n"));
#ifdef _WIN32
    EXPECT_THAT(bytes, HasSubstr("{\r\n  \"meta\""));
#else
    EXPECT_THAT(bytes, HasSubstr("{\n  \"meta\""));
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
#endif
}

TEST(TemplateFile, RefusesAByteOrderMark) {
    testing::TempDir dir;
    const auto path = dir / "bom.json";
    // The bytes after the mark are a valid template, so the mark alone causes the refusal.
    testing::write_bytes(path, "\xEF\xBB\xBF" + template_file_bytes(DEFAULT_TEMPLATE()));
    EXPECT_THROW(read_template_file(path), TemplateReadError);
}

TEST(TemplateFile, ReportsFilesThatCannotBeRead) {
    testing::TempDir dir;
    // A missing file and a directory must both end in TemplateReadError with some message; its
    // wording is not pinned.
    for (const auto& path : {dir / "missing.json", dir.path()}) {
        try {
            read_template_file(path);
            ADD_FAILURE() << path << " was read";
        } catch (const TemplateReadError& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

}  // namespace
}  // namespace kvilo
