#include "template/validate.hpp"

#include <gtest/gtest.h>

#include "support/template_fixtures.hpp"

namespace kvilo {
namespace {

using testing::default_with;
using testing::default_without;

struct ValidationCase {
    const char* name;
    Json tpl;
    std::string msg;
    friend void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }
};

class ValidateTemplate : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateTemplate, ReportsTheFirstBrokenRule) {
    const auto& c = GetParam();
    const auto result = validate_template(c.tpl);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, c.msg);
}

Json words(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        list.push_back("дума" + std::to_string(i));
    }
    return list;
}

Json level_with_both_faulty() {
    Json tpl = default_without("/level1/crossword");
    tpl["level2"] = 5;
    return tpl;
}

Json cloze_with(Json bank, Json text, Json ans) {
    return Json{{"bank", std::move(bank)}, {"text", std::move(text)}, {"ans", std::move(ans)}};
}

Json fill_with(Json bank, Json sent, Json ans) {
    return Json{{"bank", std::move(bank)}, {"sent", std::move(sent)}, {"ans", std::move(ans)}};
}

const std::string L1 = "level1";

INSTANTIATE_TEST_SUITE_P(
    Rules, ValidateTemplate,
    ::testing::Values(
        ValidationCase{"array", Json::array(), "Шаблонът трябва да е JSON обект ({})."},
        ValidationCase{"string", "текст", "Шаблонът трябва да е JSON обект ({})."},
        ValidationCase{"null", nullptr, "Шаблонът трябва да е JSON обект ({})."},
        ValidationCase{"empty_object", Json::object(),
                       "Липсват ключове: level1, level2, meta, questions"},
        ValidationCase{"no_meta_no_questions",
                       Json{{"level1", 1}, {"level2", 2}},
                       "Липсват ключове: meta, questions"},
        ValidationCase{"questions_empty", default_with("/questions", Json::array()),
                       "Полето questions трябва да е непразен списък."},
        ValidationCase{"questions_string", default_with("/questions", "Какво?"),
                       "Полето questions трябва да е непразен списък."},
        ValidationCase{"level1_not_object", default_with("/level1", Json::array()),
                       "level1 трябва да е обект."},
        ValidationCase{"level2_not_object", default_with("/level2", "x"),
                       "level2 трябва да е обект."},
        ValidationCase{"level1_empty", default_with("/level1", Json::object()),
                       "В level1 липсват: crossword, filltext, match_pool, number_pairs, "
                       "order_sentences, ortho_words, verb_choose, verb_cloze, verb_copy_text, "
                       "verb_derive, verb_opp"},
        ValidationCase{"first_level_fault_wins", level_with_both_faulty(),
                       "В level1 липсват: crossword"},
        ValidationCase{"match_pool_11", default_with("/level1/match_pool", testing::distinct_pairs(11)),
                       "level1.match_pool трябва да има поне 12 елемента."},
        ValidationCase{"match_pool_object", default_with("/level2/match_pool", Json::object()),
                       "level2.match_pool трябва да има поне 12 елемента."},
        ValidationCase{"number_pairs_3", default_with("/level1/number_pairs", testing::distinct_pairs(3)),
                       "level1.number_pairs трябва да има поне 4 двойки."},
        ValidationCase{"ortho_words_5", default_with("/level1/ortho_words", words(5)),
                       "level1.ortho_words трябва да има поне 6 думи."},
        ValidationCase{"filltext_no_bank", default_without("/level1/filltext/bank"),
                       "level1.filltext трябва да има bank/sent/ans (списъци)."},
        ValidationCase{"filltext_sent_string", default_with("/level1/filltext/sent", "а б в"),
                       "level1.filltext трябва да има bank/sent/ans (списъци)."},
        ValidationCase{"filltext_array", default_with("/level1/filltext", words(3)),
                       "level1.filltext трябва да има bank/sent/ans (списъци)."},
        ValidationCase{"filltext_two_answers",
                       default_with("/level1/filltext", fill_with(words(3), words(3), words(2))),
                       "level1.filltext трябва да има поне 3 изречения и 3 отговора."},
        ValidationCase{"filltext_two_sentences",
                       default_with("/level2/filltext", fill_with(words(3), words(2), words(3))),
                       "level2.filltext трябва да има поне 3 изречения и 3 отговора."},
        ValidationCase{"order_sentences_5", default_with("/level1/order_sentences", words(5)),
                       "level1.order_sentences трябва да има поне 6 изречения."},
        ValidationCase{"crossword_5", default_with("/level1/crossword", testing::distinct_pairs(5)),
                       "level1.crossword трябва да има поне 6 думи."},
        ValidationCase{"copy_text_19_letters",
                       default_with("/level1/verb_copy_text", " \n\t абвгдежзийклмнопрст \n "),
                       "level1.verb_copy_text трябва да е текст."},
        ValidationCase{"copy_text_number", default_with("/level1/verb_copy_text", 12345678901234567),
                       "level1.verb_copy_text трябва да е текст."},
        ValidationCase{"verb_choose_3", default_with("/level1/verb_choose", testing::distinct_pairs(3)),
                       "level1.verb_choose трябва да има поне 4 елемента."},
        ValidationCase{"verb_derive_7", default_with("/level1/verb_derive", testing::distinct_pairs(7)),
                       "level1.verb_derive трябва да има поне 8 елемента."},
        ValidationCase{"verb_opp_5", default_with("/level1/verb_opp", testing::distinct_pairs(5)),
                       "level1.verb_opp трябва да има поне 6 елемента."},
        ValidationCase{"cloze_text_number",
                       default_with("/level1/verb_cloze", cloze_with(words(6), 7, words(6))),
                       "level1.verb_cloze трябва да има bank/ans (списъци) и text (стринг)."},
        ValidationCase{"cloze_no_ans", default_without("/level1/verb_cloze/ans"),
                       "level1.verb_cloze трябва да има bank/ans (списъци) и text (стринг)."},
        ValidationCase{"cloze_five_answers",
                       default_with("/level1/verb_cloze", cloze_with(words(6), "т", words(5))),
                       "level1.verb_cloze трябва да има поне 6 думи."},
        ValidationCase{"cloze_five_bank_words_level2",
                       default_with("/level2/verb_cloze", cloze_with(words(5), "т", words(6))),
                       "level2.verb_cloze трябва да има поне 6 думи."},
        // Within a level the rules run in their order: match_pool is reported before verb_opp.
        ValidationCase{"rule_order_within_level",
                       [] {
                           Json tpl = default_with("/level1/verb_opp", Json::array());
                           tpl["level1"]["match_pool"] = Json::array();
                           return tpl;
                       }(),
                       "level1.match_pool трябва да има поне 12 елемента."},
        // Missing members are reported before the level-1 faults they would hide.
        ValidationCase{"keys_before_levels",
                       [] {
                           Json tpl = default_without("/meta");
                           tpl["level1"] = 1;
                           return tpl;
                       }(),
                       "Липсват ключове: meta"}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

struct PassingCase {
    const char* name;
    Json tpl;
    friend void PrintTo(const PassingCase& c, std::ostream* os) { *os << c.name; }
};

class ValidTemplate : public ::testing::TestWithParam<PassingCase> {};

TEST_P(ValidTemplate, Passes) {
    const auto result = validate_template(GetParam().tpl);
    EXPECT_TRUE(result.ok) << result.msg;
    EXPECT_EQ(result.msg, "Шаблонът изглежда валиден ✅");
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, ValidTemplate,
    ::testing::Values(
        PassingCase{"default", DEFAULT_TEMPLATE()},
        PassingCase{"meta_null", default_with("/meta", nullptr)},
        PassingCase{"meta_number", default_with("/meta", 3)},
        PassingCase{"questions_one_number", default_with("/questions", Json::array({1}))},
        PassingCase{"match_pool_12",
                    default_with("/level1/match_pool", testing::distinct_pairs(12))},
        PassingCase{"fill_bank_empty", default_with("/level1/filltext/bank", Json::array())},
        PassingCase{"copy_text_20_letters",
                    default_with("/level1/verb_copy_text", "\u3000 абвгдежзийклмнопрсту\n")},
        // Shapes of elements are generation's concern, not validation's.
        PassingCase{"match_triple",
                    default_with("/level1/match_pool/0", Json::array({"а", "б", "в"}))},
        PassingCase{"crossword_single", default_with("/level2/crossword/0", Json::array({"дума"}))},
        PassingCase{"extra_members", default_with("/level1/extra", Json::object())}),
    [](const ::testing::TestParamInfo<PassingCase>& info) { return info.param.name; });

TEST(ValidateTemplate, NeverThrowsOnOddValues) {
    for (const Json& value :
         {Json(), Json(1.5), Json(true), Json::binary({1, 2}),
          Json::parse(R"({"meta":1,"questions":[1],"level1":{},"level2":{}})")}) {
        EXPECT_NO_THROW(validate_template(value));
    }
}

}  // namespace
}  // namespace kvilo
