/*
 * Tests scan_json_prefix, which reads the tokens of a JSON text up to a given position and reports
 * the failing token, the one before it and the brackets still open. With a last argument of true,
 * every token counts as read and none is failing. The scan also notes a bracket that was closed
 * from further left than its own line begins.
 */
#include "template/json_prefix.hpp"

#include <gtest/gtest.h>

namespace kvilo {
namespace {

TEST(JsonPrefix, StringsHoldingBracketsAndEscapedQuotesAreOneToken) {
    // The bracket and the brace inside the string must neither close nor open anything, so only
    // the "[" at 0 stays open.
    const std::string_view text = R"(["a]\"{", x)";
    const JsonPrefix scan = scan_json_prefix(text, text.size(), false);
    ASSERT_TRUE(scan.failing && scan.before);
    EXPECT_EQ(scan.failing->first, 'x');
    EXPECT_EQ(scan.before->first, ',');
    ASSERT_EQ(scan.open.size(), 1u);
    EXPECT_EQ(scan.open[0].at, 0u);
    EXPECT_EQ(scan.open[0].bracket, '[');
}

TEST(JsonPrefix, TheFailingTokenDoesNotCloseAnything) {
    const std::string_view text = "{\"a\": [1}";
    const JsonPrefix scan = scan_json_prefix(text, text.size(), false);
    ASSERT_TRUE(scan.failing);
    // The "}" at offset 8 is the failing token, so it is not matched with anything and both "{"
    // and "[" stay open.
    EXPECT_EQ(scan.failing->begin, 8u);
    EXPECT_TRUE(scan.failing->closes());
    ASSERT_EQ(scan.open.size(), 2u);
    EXPECT_EQ(scan.open.back().bracket, '[');
}

TEST(JsonPrefix, AtTheEndEveryTokenCounts) {
    const std::string_view text = "[1, {}";
    const JsonPrefix scan = scan_json_prefix(text, text.size() + 1, true);
    EXPECT_FALSE(scan.failing);
    ASSERT_TRUE(scan.before);
    EXPECT_EQ(scan.before->first, '}');
    ASSERT_EQ(scan.open.size(), 1u);
    EXPECT_FALSE(scan.closed_too_far_left);
}

TEST(JsonPrefix, FindsTheFirstBracketClosedFurtherLeftThanItsLine) {
    // The inner object lost its brace; the outer brace closes it from column 0.
    const std::string_view text = "{\n  \"a\": {\n    \"b\": [\n    1\n    ]\n}";
    const JsonPrefix scan = scan_json_prefix(text, text.size(), true);
    ASSERT_TRUE(scan.closed_too_far_left);
    // The search text matches the inner brace only: after the outer one the next line is indented
    // by two spaces, not four.
    EXPECT_EQ(scan.closed_too_far_left->at, text.find("{\n    "));
    // A closing bracket after other text on its line is no sign of anything.
    const std::string_view same_line = "{\n  \"a\": {\"b\": 1}}";
    EXPECT_FALSE(scan_json_prefix(same_line, same_line.size(), true).closed_too_far_left);
}

// A word runs until a comma, a bracket or white space, so "-1.5e3" is one token with its sign,
// point and exponent.
TEST(JsonPrefix, WordsEndAtStructureAndWhiteSpace) {
    const std::string_view text = "[true,-1.5e3 null";
    const JsonPrefix scan = scan_json_prefix(text, text.size(), false);
    ASSERT_TRUE(scan.failing && scan.before);
    EXPECT_EQ(text.substr(scan.before->begin, scan.before->end - scan.before->begin), "-1.5e3");
    EXPECT_EQ(text.substr(scan.failing->begin), "null");
    EXPECT_TRUE(scan.failing->starts_value());
}

}  // namespace
}  // namespace kvilo
