/*
 * Pins down the template that is built into the program. Its stored text must equal the file in
 * the source tree, survive parsing and writing back unchanged, and pass the same parsing and
 * validation as a file. DEFAULT_TEMPLATE() hands out one value that the tests share, so they
 * change copies of it only.
 */
#include "template/default_template.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "template/template_text.hpp"
#include "template/validate.hpp"

namespace kvilo {
namespace {

TEST(DefaultTemplate, WritesBackItsStoredTextCharacterForCharacter) {
    EXPECT_EQ(template_json_text(DEFAULT_TEMPLATE()), default_template_text());
}

TEST(DefaultTemplate, StoredTextIsTheFileInTheSourceTree) {
    std::ifstream in(KVILO_SOURCE_DIR "/src/template/default_template.json", std::ios::binary);
    // Without this stop, a file that failed to open would be compared as empty text.
    ASSERT_TRUE(in);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(stored, default_template_text());
}

// The built-in text is parsed without the checks a file goes through: it must pass them all the
// same, to the same value.
TEST(DefaultTemplate, ParsesAsAFileWouldToTheSameValue) {
    EXPECT_EQ(parse_template_text(default_template_text()), DEFAULT_TEMPLATE());
}

TEST(DefaultTemplate, IsValid) {
    const auto result = validate_template(DEFAULT_TEMPLATE());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.msg, "Шаблонът изглежда валиден ✅");
}

// The members must come in the order of the text, not sorted: "meta" stands before "level1", and
// "match_pool" before "filltext". Writing the text back unchanged depends on this.
TEST(DefaultTemplate, KeepsItsKeyOrder) {
    const Json& tpl = DEFAULT_TEMPLATE();
    std::vector<std::string> top, level;
    for (const auto& [key, value] : tpl.items())
        top.push_back(key);
    for (const auto& [key, value] : tpl["level2"].items())
        level.push_back(key);
    EXPECT_EQ(top, (std::vector<std::string>{"meta", "questions", "level1", "level2"}));
    EXPECT_EQ(level,
              (std::vector<std::string>{"match_pool", "number_pairs", "ortho_words", "filltext",
                                        "order_sentences", "crossword", "verb_copy_text",
                                        "verb_choose", "verb_derive", "verb_opp", "verb_cloze"}));
    EXPECT_EQ(tpl["meta"]["name"], "КВИЛО (2. клас) – шаблон по подразбиране");
}

// Pools that hold exactly the least accepted number of entries: removing any one entry makes
// the template invalid.
TEST(DefaultTemplate, PoolsAtTheirMinimumFailWhenAnEntryIsRemoved) {
    for (const std::string level : {"level1", "level2"}) {
        for (const std::string pointer :
             {"/ortho_words", "/order_sentences", "/crossword", "/verb_derive", "/verb_opp",
              "/filltext/sent", "/filltext/ans", "/verb_cloze/bank", "/verb_cloze/ans"}) {
            // Each pool gets a fresh copy, so exactly one entry is missing at a time and the
            // failure can be put down to that pool.
            Json tpl = DEFAULT_TEMPLATE();
            tpl[Json::json_pointer("/" + level + pointer)].erase(0);
            EXPECT_FALSE(validate_template(tpl).ok) << level << pointer;
        }
    }
}

// A copy must share nothing with the built-in value: emptying a nested pool and adding a member at
// the top both have to leave the original as it was.
TEST(DefaultTemplate, CopiesDoNotChangeTheBuiltIn) {
    Json copy = DEFAULT_TEMPLATE();
    copy["level1"]["match_pool"].clear();
    copy["questions"] = "x";
    EXPECT_EQ(template_json_text(DEFAULT_TEMPLATE()), default_template_text());
}

}  // namespace
}  // namespace kvilo
