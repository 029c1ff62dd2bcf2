/*
 * Runs content_warnings on templates that pass validation but would still print something useless,
 * and compares the exact warnings in their order. The cases are the built-in template, unchanged
 * or with one part altered; as the unchanged one gives no warnings, those of the others come from
 * the alteration. A last test shows that a template that fails validation gets no warnings at all.
 */
#include "template/content_warnings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "support/template_fixtures.hpp"
#include "template/default_template.hpp"
#include "template/validate.hpp"

namespace kvilo {
namespace {

using testing::default_with;
using testing::PrintTo;

// One template with the exact warnings expected of it, in order; an empty list means that it must
// pass without any.
struct WarningCase {
    std::string name;
    Json tpl;
    std::vector<std::string> warnings;
};

class ContentWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ContentWarnings, NameWhatWouldPrintNonsenseInAValidTemplate) {
    const WarningCase& c = GetParam();
    // A case whose change breaks validation stops here, since content_warnings would return an
    // empty list for it and the comparison would mislead.
    ASSERT_TRUE(validate_template(c.tpl).ok) << "the warnings are for templates that validate";
    EXPECT_EQ(content_warnings(c.tpl), c.warnings);
}

// The built-in template with one value of level 1 changed.
Json with(const std::string& pointer, Json value) {
    // Rows in the pointer count from 0 and rows in the warnings from 1, so a change at crossword/2
    // is reported as "ред 3".
    return default_with("/level1/" + pointer, std::move(value));
}

// Lengthens only the list of answers and leaves the gaps alone. With 9 extra, the 3 answers of
// filltext become 12 against 3 gaps; with 1 extra, the 6 of verb_cloze become 7.
Json with_answers(const std::string& member, int extra) {
    Json tpl = DEFAULT_TEMPLATE();
    Json& answers = tpl["level2"][member]["ans"];
    for (int i = 0; i < extra; ++i) {
        answers.push_back("още" + std::to_string(i));
    }
    return tpl;
}

// Cells holding only white space, such as " " or "\n", count as empty, and a row with both cells
// empty gives two warnings, the word's first. A final mark held apart is not counted as a word, so
// "Спи | ." has one word to order.
INSTANTIATE_TEST_SUITE_P(
    Templates, ContentWarnings,
    ::testing::Values(
        WarningCase{"built_in", DEFAULT_TEMPLATE(), {}},
        WarningCase{"empty_crossword_word",
                    with("crossword/2", {" ", "Расте в градината."}),
                    {"level1.crossword, ред 3: думата е празна."}},
        WarningCase{"empty_crossword_clue_and_word",
                    with("crossword/0", {"", "\n"}),
                    {"level1.crossword, ред 1: думата е празна.",
                     "level1.crossword, ред 1: описанието е празно."}},
        WarningCase{"pattern_without_gap",
                    with("ortho_words/1", {"котка", "к", "котка"}),
                    {"level1.ortho_words, ред 2: в образеца „котка“ няма „__“ на мястото на "
                     "липсващата буква."}},
        WarningCase{"one_part_sentence",
                    with("order_sentences/4", "Котката спи."),
                    {"level1.order_sentences, ред 5: „Котката спи.“ има само една дума за "
                     "подреждане; думите се делят с „|“."}},
        WarningCase{"one_word_and_its_mark",
                    with("order_sentences/0", "Спи | ."),
                    {"level1.order_sentences, ред 1: „Спи | .“ има само една дума за "
                     "подреждане; думите се делят с „|“."}},
        WarningCase{"more_fill_answers_than_gaps",
                    with_answers("filltext", 9),
                    {"level2.filltext: празните места („__“) в изреченията са 3, а отговорите "
                     "(ans) са 12."}},
        WarningCase{"more_cloze_answers_than_gaps",
                    with_answers("verb_cloze", 1),
                    {"level2.verb_cloze: празните места („__“) в текста са 6, а отговорите "
                     "(ans) са 7."}},
        // Entries of the wrong shape are the generation's to refuse.
        WarningCase{"wrong_shapes_left_to_generation", with("crossword/1", Json::array({5})), {}}),
    testing::CaseName());

TEST(ContentWarningsTest, NothingForATemplateThatDoesNotValidate) {
    // Neither an array in place of the template nor an empty crossword pool may throw; both give
    // an empty list.
    EXPECT_TRUE(content_warnings(Json::array()).empty());
    EXPECT_TRUE(content_warnings(default_with("/level1/crossword", Json::array())).empty());
}

}  // namespace
}  // namespace kvilo
