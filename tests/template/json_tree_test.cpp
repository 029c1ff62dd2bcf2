#include "template/json_tree.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kvilo {
namespace {

struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("too deep") {}
};

constexpr int DEPTH = 4;

Json tree(std::string_view text) {
    return parse_json_tree(text, DEPTH, [] { throw TooDeep(); });
}

// An object whose members are whole subtrees, more of them than any first allocation holds: the
// members already in place must survive each growth intact.
std::string growing_object() {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        text += (i ? ", " : "") + ("\"k" + n + "\": {\"words\": [\"дума" + n + "\", " + n + "]}");
    }
    return text + "}";
}

class JsonTreeValues : public testing::TestWithParam<std::string> {};

// The same tree as the library's parser, members in the same order and numbers of the same kind:
// dump() tells 1 from 1.0 and an unsigned from a signed number, which == does not.
TEST_P(JsonTreeValues, IsTheTreeTheLibraryBuilds) {
    const Json expected = Json::parse(GetParam());
    const Json built = tree(GetParam());
    EXPECT_EQ(built, expected);
    EXPECT_EQ(built.dump(), expected.dump());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTreeValues,
    testing::Values(R"({"b": 1, "a": [true, false, null], "c": {"z": "ж", "y": {}}, "d": []})",
                    // A key given twice keeps its first place and takes the last value.
                    R"({"x": 1, "y": 2, "x": {"deep": [3]}})",
                    R"([-5, 18446744073709551615, -9223372036854775808, 1.0, 1.5e3, 0.1, 7])",
                    R"({"escaped": "\u0436\"\\\n\t", "empty": "", "nested": [[], [{}], [[1]]]})",
                    R"("a lone string")", "42", "null", growing_object()));

template <class Parse>
std::string parse_error_text(Parse parse) {
    try {
        parse();
    } catch (const Json::parse_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(JsonTree, MalformedTextThrowsTheLibrarysOwnError) {
    for (const std::string_view text : {"", "{", "[1,]", "{\"a\" 1}", "[1] x", "\"\x01\"", "01"}) {
        SCOPED_TRACE(text);
        const std::string expected = parse_error_text([&] { return Json::parse(text); });
        ASSERT_NE(expected, "no error");
        EXPECT_EQ(parse_error_text([&] { return tree(text); }), expected);
    }
}

TEST(JsonTree, ANumberBeyondADoubleIsOutOfRange) {
    EXPECT_THROW((void)tree("[1e999]"), Json::out_of_range);
}

TEST(JsonTree, NestingBeyondTheLimitCallsItsThrower) {
    EXPECT_NO_THROW((void)tree(R"([{"a": [[1]]}])"));
    EXPECT_THROW((void)tree(R"([{"a": [[[1]]]}])"), TooDeep);
    EXPECT_THROW((void)tree("[[[[{}]]]]"), TooDeep);
}

}  // namespace
}  // namespace kvilo
