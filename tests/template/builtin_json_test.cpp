/*
 * Compares read_builtin_json with parse_json_tree, which serves as the reference. typed() flattens
 * both trees to strings, so that number kinds and member order count in the comparison. The same
 * check runs over a set of chosen texts and over the text of each built-in template. The other
 * tests cover malformed text and the nesting limit, where the reader must throw std::logic_error.
 */
#include "template/builtin_json.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "template/builtin_templates.hpp"
#include "template/json_tree.hpp"
#include "template/template_text.hpp"

namespace kvilo {
namespace {

// Every value with its kind, members with their keys in their order: a signed 1, an unsigned 1
// and 1.0 all compare equal and dump alike, this tells them apart.
std::string typed(const Json& value) {
    // The library's enumerator for the kind goes in front of each value: a parsed [1] gives
    // 2(6(1),) and [1.0] gives 2(7(1.0),).
    std::string text = std::to_string(static_cast<int>(value.type())) + "(";
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            text += key + ":" + typed(member) + ",";
        }
    } else if (value.is_array()) {
        for (const auto& element : value) {
            text += typed(element) + ",";
        }
    } else {
        text += value.dump();
    }
    return text + ")";
}

Json library_tree(std::string_view text) {
    return parse_json_tree(text, MAX_NESTING, [] { throw std::runtime_error("too deep"); });
}

class BuiltinJsonTexts : public testing::TestWithParam<std::string> {};

TEST_P(BuiltinJsonTexts, IsTheTreeTheLibraryBuilds) {
    EXPECT_EQ(typed(read_builtin_json(GetParam())), typed(library_tree(GetParam())));
}

// The long integers stand on both sides of the 64-bit limits: 18446744073709551615 still fits an
// unsigned number, and one more is read as a double.
INSTANTIATE_TEST_SUITE_P(
    Texts, BuiltinJsonTexts,
    testing::Values(
        R"({"b": 1, "a": [true, false, null], "c": {"z": "ж", "y": {}}, "d": []})",
        // A key given twice keeps its first place and takes the last value.
        R"({"x": 1, "y": 2, "x": {"deep": [3]}})",
        R"([0, -0, -5, 7, 18446744073709551615, 18446744073709551616, -9223372036854775808,
            -9223372036854775809, 1.0, -0.0, 1.5e3, 1E+2, 2e-3, 0.1, 123456789.123456789e-7])",
        R"({"escaped": "\u0436\"\\\/\b\f\n\r\t", "pair": "\ud83d\ude00", "empty": ""})",
        " \t\r\n[ \"spaced\" , { \"k\" : null } ]\n", R"("a lone string")", "42", "null"));

TEST(BuiltinJson, EveryBuiltInTemplateIsTheTreeTheLibraryBuilds) {
    for (const BuiltinTemplate& builtin : builtin_templates()) {
        SCOPED_TRACE(builtin.name);
        EXPECT_EQ(typed(read_builtin_json(builtin.text)), typed(library_tree(builtin.text)));
    }
}

TEST(BuiltinJson, MalformedTextIsAnErrorOfTheProgram) {
    for (const std::string_view text :
         {"", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "{1: 2}", "[1] x", "[1 2]", "\"\x01\"",
          "\"open", "01", "-", "1.", "1e", ".5", "tru", "nul", "\"\\x\"", "\"\\u12\"",
          "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "[1e999]"}) {
        SCOPED_TRACE(text);
        // The reference must refuse the text as well, so a text that is valid JSON cannot slip
        // into this list.
        ASSERT_ANY_THROW((void)library_tree(text));
        EXPECT_THROW((void)read_builtin_json(text), std::logic_error);
    }
}

TEST(BuiltinJson, NestingIsBoundedLikeATeachersFile) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // Plain equality is enough here, as the trees hold nothing but arrays.
    EXPECT_EQ(read_builtin_json(nested(MAX_NESTING)), library_tree(nested(MAX_NESTING)));
    EXPECT_THROW((void)read_builtin_json(nested(MAX_NESTING + 1)), std::logic_error);
}

}  // namespace
}  // namespace kvilo
