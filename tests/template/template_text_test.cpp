#include "template/template_text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using ::testing::HasSubstr;

std::string refusal_of(std::string_view text) {
    try {
        parse_template_text(text);
    } catch (const TemplateReadError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(TemplateText, WritesTheTemplateTextForm) {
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
    for (const std::string number : {"12", "1.5", "-7", "0.1", "1e+100", "12.0"}) {
        EXPECT_EQ(number_text(parse_template_text(number)), number);
    }
}

struct Refusal {
    const char* name;
    std::string text;
    std::string description;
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
        Refusal{"raw_tab_in_string", "[\"a\tb\"]",
                "Ред 1, знак 4: управляващ знак в низ трябва да се запише с \\."},
        Refusal{"two_values", "{} {}", "Ред 1, знак 4: след JSON стойността има още текст."},
        Refusal{"empty", "", "Ред 1, знак 1: текстът свършва по-рано от очакваното."},
        Refusal{"unclosed", "{\"a\": [1, 2",
                "Ред 1, знак 12: текстът свършва по-рано от очакваното."},
        Refusal{"nan_literal", "[NaN]",
                "Ред 1, знак 2: непозната дума (позволени са true, false и null)."},
        Refusal{"lone_surrogate_escape", R"(["\ud800"])",
                "Ред 1, знак 9: непълна двойка сурогати в \\u."},
        Refusal{"number_overflow", "[1e400]", "Число в текста е извън допустимия обхват."},
        Refusal{"too_deep", std::string(100000, '[') + std::string(100000, ']'),
                "Текстът е вложен в повече от 256 нива."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(TemplateText, NestingUpToTheBoundIsReadAndWritten) {
    const std::string text = std::string(MAX_NESTING, '[') + std::string(MAX_NESTING, ']');
    const Json value = parse_template_text(text);
    EXPECT_EQ(template_json_text(parse_template_text(template_json_text(value))),
              template_json_text(value));
    EXPECT_THROW(parse_template_text("[" + text + "]"), TemplateReadError);
}

TEST(TemplateText, EditorTextIsTrimmedOfUnicodeWhiteSpace) {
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
    testing::write_bytes(path, "\xEF\xBB\xBF" + template_file_bytes(DEFAULT_TEMPLATE()));
    EXPECT_THROW(read_template_file(path), TemplateReadError);
}

TEST(TemplateFile, ReportsFilesThatCannotBeRead) {
    testing::TempDir dir;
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
