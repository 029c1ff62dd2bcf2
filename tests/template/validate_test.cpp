/*
 * Runs validate_template over whole worksheet templates and compares the exact Bulgarian message
 * it returns. Apart from a few hand-built values, the templates are the default one with something
 * replaced or removed, so a rejected case shows one rule at work; a few carry two faults and pin
 * down which rule runs first. One parameterized fixture takes the rejected templates in two
 * suites, and another takes the accepted ones. A plain test at the end feeds in odd JSON values
 * and asks only that nothing is thrown.
 */
#include "template/validate.hpp"

#include <gtest/gtest.h>

#include "support/template_fixtures.hpp"

namespace kvilo {
namespace {

using testing::default_with;
using testing::default_without;

// A template that must be refused, with the message expected for it. The name also becomes the
// last part of the GoogleTest name, so it may hold only letters, digits and underscores and must
// be unique within its suite.
struct ValidationCase {
    const char* name;
    // Held by value, so a case can be edited while it is built without touching any other case.
    Json tpl;
    std::string msg;
    // GoogleTest finds this through argument-dependent lookup when it prints a parameter. It
    // writes just the name; without it the struct would be dumped as raw bytes in test listings
    // and failure output.
    friend void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }
};

// Both the Rules and the OptionalPools suites attach to this fixture, so every TEST_P written for
// it runs on all of their cases. Accepted templates need a fixture of their own, since they would
// fail the test below.
class ValidateTemplate : public ::testing::TestWithParam<ValidationCase> {};

// The message is compared as a whole, so a changed word, quotation mark, row number or rule order
// fails the case. Both checks are EXPECT, so a template wrongly accepted still shows the message
// it came back with.
TEST_P(ValidateTemplate, ReportsTheFirstBrokenRule) {
    const auto& c = GetParam();
    const auto result = validate_template(c.tpl);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, c.msg);
}

// Builds n different strings, дума0 up to дума(n-1), so that a list breaks a rule by its length
// and not by repeated entries. For example, words(5) ends at дума4 and is one short of the six
// that ortho_words needs.
Json words(int n) {
    // Starting from an explicit array matters when n is zero: a default Json would be null and
    // would stay null if nothing were pushed.
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        list.push_back("дума" + std::to_string(i));
    }
    return list;
}

// Breaks both levels at once: level 1 loses its crossword and level 2 is not even an object. The
// case that uses it expects the missing crossword, which shows that the contents of level 1 are
// checked before the type of level 2.
Json level_with_both_faulty() {
    Json tpl = default_without("/level1/crossword");
    tpl["level2"] = 5;
    return tpl;
}

// Builds a verb_cloze value from parts of any JSON type, so a case can spoil one part and keep the
// others good. Passing 7 as the text breaks the shape rule, while words(5) as bank or answers
// breaks the rule of at least six words.
Json cloze_with(Json bank, Json text, Json ans) {
    // Each inner pair starts with a string, so the JSON library reads the outer braces as an
    // object and not as a list of lists.
    return Json{{"bank", std::move(bank)}, {"text", std::move(text)}, {"ans", std::move(ans)}};
}

// The filltext counterpart of cloze_with, with a list of sentences in place of one text. Only the
// sentences and answers have a minimum, three each: words(3), words(3), words(2) fails on the
// answers, whereas an empty bank is accepted further down.
Json fill_with(Json bank, Json sent, Json ans) {
    return Json{{"bank", std::move(bank)}, {"sent", std::move(sent)}, {"ans", std::move(ans)}};
}

const std::string L1 = "level1";

// The faults of the required members. Lists stand just below their limits, such as 11 pairs where
// match_pool needs 12, so a limit moved down by one is noticed. A value of the wrong type can
// share the message of a short list, as the match_pool object does. Missing keys are expected in
// alphabetical order. The copy text has 19 letters inside white space: it is trimmed and counted
// in code points, and falls one short of 20, though its letters alone take 38 bytes.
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
                           // A lambda called on the spot builds this template, because
                           // default_with makes one replacement and the case needs two.
                           Json tpl = default_with("/level1/verb_opp", Json::array());
                           // The order of the edits has no bearing on the result; only the order
                           // in which the validator runs its rules decides which fault is named.
                           tpl["level1"]["match_pool"] = Json::array();
                           return tpl;
                       }(),
                       "level1.match_pool трябва да има поне 12 елемента."},
        // Missing members are reported before the level-1 faults they would hide.
        ValidationCase{"keys_before_levels",
                       [] {
                           // With meta gone and level1 turned into a number, the template breaks
                           // both the rule on required keys and the rule that a level is an
                           // object. The expected message names only the missing key.
                           Json tpl = default_without("/meta");
                           tpl["level1"] = 1;
                           return tpl;
                       }(),
                       "Липсват ключове: meta"}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

// Builds a word_pairs value, which carries its own heading beside the list. Nothing is checked
// here, so cases can pass a blank heading or an empty list; either one leads to the same message
// about the two members.
Json word_pairs_with(Json heading, Json pairs) {
    return Json{{"heading", std::move(heading)}, {"pairs", std::move(pairs)}};
}

// Json::array is needed around the single pair. Plain braces would hold one two-element list
// starting with a string, which the JSON library turns into an object with the key голям, and the
// cases would then test a different fault.
const Json SOME_PAIRS = Json::array({{"голям", "малък"}});

// The end of the message for a heading under an unknown name, shared by two cases. The names are
// not sorted as in the lists of missing keys, so a new pool must be put in at the place where the
// validator prints it. word_pairs is absent because its heading lives inside the pool, which is
// why a heading for it is refused just like one for foo.
const std::string HEADING_POOLS_LISTED =
    "match_pool, number_pairs, ortho_words, filltext, order_sentences, crossword, "
    "verb_copy_text, verb_choose, verb_derive, verb_opp, verb_cloze, sentence_marks, syllables, "
    "capitals, gender_nouns.";

// Two faults at once: the one reported shows which rule runs first.
Json with_faults(const std::string& reported, Json reported_value, const std::string& hidden,
                 Json hidden_value) {
    // The hidden fault goes in first and the reported one is written over the result, so the two
    // pointers must name separate places; if one lay inside the other, a fault would be lost or
    // altered.
    Json tpl = default_with(hidden, std::move(hidden_value));
    // Indexing a non-const Json by pointer creates a last member that is not there yet, so this
    // also works for optional pools that the default template lacks.
    tpl[Json::json_pointer(reported)] = std::move(reported_value);
    return tpl;
}

// Optional members may be absent, but once present they must be right: even null is a fault. A
// pool is first checked to be a non-empty list, then row by row, counting from 1. Syllables are
// cut at hyphens: учи-ли-ще gives учи, ли, ще, and учи fails with two vowels, у and и. A doubled
// or trailing hyphen gives an empty syllable, which has none. Texts are quoted untrimmed in
// messages, as the space kept after „Ела тук,“ shows. Genders are compared exactly, so a capital M
// or a padded n is refused.
INSTANTIATE_TEST_SUITE_P(
    OptionalPools, ValidateTemplate,
    ::testing::Values(
        ValidationCase{"sentence_marks_text", default_with("/level1/sentence_marks", "Къде си?"),
                       "level1.sentence_marks трябва да е непразен списък."},
        ValidationCase{"syllables_empty", default_with("/level2/syllables", Json::array()),
                       "level2.syllables трябва да е непразен списък."},
        ValidationCase{"capitals_null", default_with("/level1/capitals", nullptr),
                       "level1.capitals трябва да е непразен списък."},
        ValidationCase{"gender_nouns_object", default_with("/level1/gender_nouns", Json::object()),
                       "level1.gender_nouns трябва да е непразен списък."},
        ValidationCase{"sentence_number",
                       default_with("/level1/sentence_marks", Json::array({"Ела тук!", 5})),
                       "level1.sentence_marks, ред 2: трябва да е текст."},
        ValidationCase{"syllables_blank",
                       default_with("/level2/syllables", Json::array({"мо-лив", " \u3000"})),
                       "level2.syllables, ред 2: трябва да е текст."},
        ValidationCase{"capitals_list",
                       default_with("/level1/capitals", Json::array({Json::array({"Иван."})})),
                       "level1.capitals, ред 1: трябва да е текст."},
        ValidationCase{"sentence_without_mark",
                       default_with("/level1/sentence_marks",
                                    Json::array({"Днес е хубав ден.", "Къде отиваш"})),
                       "level1.sentence_marks, ред 2: „Къде отиваш“ не завършва с „.“, „?“ или "
                       "„!“."},
        ValidationCase{"sentence_ends_in_comma",
                       default_with("/level2/sentence_marks", Json::array({"Ела тук, "})),
                       "level2.sentence_marks, ред 1: „Ела тук, “ не завършва с „.“, „?“ или „!“."},
        ValidationCase{"syllable_without_vowel",
                       default_with("/level1/syllables", Json::array({"мо-лив", "ст-ол"})),
                       "level1.syllables, ред 2: в „ст-ол“ сричката „ст“ трябва да има точно "
                       "една гласна (а, ъ, о, у, е, и, ю, я)."},
        ValidationCase{"syllable_with_two_vowels",
                       default_with("/level1/syllables", Json::array({"учи-ли-ще"})),
                       "level1.syllables, ред 1: в „учи-ли-ще“ сричката „учи“ трябва да има точно "
                       "една гласна (а, ъ, о, у, е, и, ю, я)."},
        ValidationCase{"syllable_two_capital_vowels",
                       default_with("/level1/syllables", Json::array({"ма-ма", "ЯЮ-ла"})),
                       "level1.syllables, ред 2: в „ЯЮ-ла“ сричката „ЯЮ“ трябва да има точно "
                       "една гласна (а, ъ, о, у, е, и, ю, я)."},
        ValidationCase{"syllable_empty",
                       default_with("/level2/syllables", Json::array({"мо--лив"})),
                       "level2.syllables, ред 1: в „мо--лив“ сричката „“ трябва да има точно "
                       "една гласна (а, ъ, о, у, е, и, ю, я)."},
        ValidationCase{"syllable_last_empty",
                       default_with("/level2/syllables", Json::array({"ки-но-"})),
                       "level2.syllables, ред 1: в „ки-но-“ сричката „“ трябва да има точно "
                       "една гласна (а, ъ, о, у, е, и, ю, я)."},
        ValidationCase{
            "capital_missing",
            default_with("/level1/capitals", Json::array({"Иван дойде.", "иван отиде."})),
            "level1.capitals, ред 2: „иван отиде.“ трябва да започва с главна буква."},
        ValidationCase{"capital_after_dash",
                       default_with("/level2/capitals", Json::array({"— здравей, Иване!"})),
                       "level2.capitals, ред 1: „— здравей, Иване!“ трябва да започва с главна "
                       "буква."},
        ValidationCase{"capital_no_letters",
                       default_with("/level2/capitals", Json::array({"1, 2, 3."})),
                       "level2.capitals, ред 1: „1, 2, 3.“ трябва да започва с главна буква."},
        ValidationCase{"gender_one_value",
                       default_with("/level1/gender_nouns", Json::array({Json::array({"стол"})})),
                       "level1.gender_nouns, ред 1: трябва да е [съществително, род]."},
        ValidationCase{
            "gender_blank_noun",
            default_with("/level1/gender_nouns", Json::array({{"стол", "m"}, {" ", "m"}})),
            "level1.gender_nouns, ред 2: трябва да е [съществително, род]."},
        ValidationCase{"gender_number",
                       default_with("/level1/gender_nouns", Json::array({{"стол", 1}})),
                       "level1.gender_nouns, ред 1: трябва да е [съществително, род]."},
        ValidationCase{"gender_text", default_with("/level2/gender_nouns", Json::array({"стол"})),
                       "level2.gender_nouns, ред 1: трябва да е [съществително, род]."},
        ValidationCase{
            "gender_x",
            default_with("/level1/gender_nouns", Json::array({{"стол", "m"}, {"книга", "x"}})),
            "level1.gender_nouns, ред 2: родът „x“ трябва да е „m“, „f“ или „n“."},
        ValidationCase{"gender_capital_m",
                       default_with("/level1/gender_nouns", Json::array({{"стол", "M"}})),
                       "level1.gender_nouns, ред 1: родът „M“ трябва да е „m“, „f“ или „n“."},
        ValidationCase{"gender_padded",
                       default_with("/level2/gender_nouns", Json::array({{"море", "n "}})),
                       "level2.gender_nouns, ред 1: родът „n “ трябва да е „m“, „f“ или „n“."},
        ValidationCase{"word_pairs_list", default_with("/level1/word_pairs", SOME_PAIRS),
                       "level1.word_pairs трябва да има heading (текст) и pairs (непразен "
                       "списък)."},
        ValidationCase{"word_pairs_no_heading",
                       default_with("/level1/word_pairs", Json{{"pairs", SOME_PAIRS}}),
                       "level1.word_pairs трябва да има heading (текст) и pairs (непразен "
                       "списък)."},
        ValidationCase{"word_pairs_blank_heading",
                       default_with("/level2/word_pairs", word_pairs_with("  ", SOME_PAIRS)),
                       "level2.word_pairs трябва да има heading (текст) и pairs (непразен "
                       "списък)."},
        ValidationCase{
            "word_pairs_no_pairs",
            default_with("/level1/word_pairs", word_pairs_with("Свържи.", Json::array())),
            "level1.word_pairs трябва да има heading (текст) и pairs (непразен "
            "списък)."},
        ValidationCase{
            "pair_of_one_word",
            default_with("/level1/word_pairs",
                         word_pairs_with("Свържи.", Json::array({{"голям", "малък"},
                                                                 Json::array({"висок"})}))),
            "level1.word_pairs, ред 2: двойката трябва да има точно две думи."},
        ValidationCase{"pair_of_three_words",
                       default_with("/level2/word_pairs",
                                    word_pairs_with("Свържи.", Json::array({{"а", "б", "в"}}))),
                       "level2.word_pairs, ред 1: двойката трябва да има точно две думи."},
        ValidationCase{"pair_with_blank_word",
                       default_with("/level2/word_pairs",
                                    word_pairs_with("Свържи.", Json::array({{"голям", ""}}))),
                       "level2.word_pairs, ред 1: двойката трябва да има точно две думи."},
        ValidationCase{"headings_list", default_with("/headings", Json::array({"Реши."})),
                       "headings трябва да е обект."},
        ValidationCase{"heading_of_unknown_page",
                       default_with("/headings", Json{{"crossword", "Реши."}, {"foo", "Реши."}}),
                       "headings: няма задача „foo“; възможни са: " + HEADING_POOLS_LISTED},
        ValidationCase{"heading_of_word_pairs",
                       default_with("/headings", Json{{"word_pairs", "Свържи."}}),
                       "headings: няма задача „word_pairs“; възможни са: " + HEADING_POOLS_LISTED},
        ValidationCase{"heading_number", default_with("/headings", Json{{"crossword", 1}}),
                       "headings.crossword трябва да е текст."},
        ValidationCase{"heading_blank", default_with("/headings", Json{{"verb_cloze", " "}}),
                       "headings.verb_cloze трябва да е текст."},
        // Level 1's new pools are checked before anything of level 2.
        ValidationCase{"level1_new_pool_before_level2",
                       with_faults("/level1/syllables", Json::array({"ст"}), "/level2/match_pool",
                                   Json::array()),
                       "level1.syllables, ред 1: в „ст“ сричката „ст“ трябва да има точно една "
                       "гласна (а, ъ, о, у, е, и, ю, я)."},
        // ... and after every rule of the level's own pools.
        ValidationCase{
            "old_pools_before_new",
            with_faults("/level2/verb_opp", Json::array(), "/level2/sentence_marks", Json::array()),
            "level2.verb_opp трябва да има поне 6 елемента."},
        ValidationCase{
            "new_pools_in_page_order",
            with_faults("/level1/capitals", Json::array(), "/level1/word_pairs", Json::array()),
            "level1.capitals трябва да е непразен списък."},
        ValidationCase{"headings_after_levels",
                       with_faults("/level2/gender_nouns", Json::array({{"стол", "z"}}),
                                   "/headings", Json::array()),
                       "level2.gender_nouns, ред 1: родът „z“ трябва да е „m“, „f“ или „n“."}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

// A template that must be accepted. It has no message field because success gives the same text
// for all of them; the name serves as the test name here too and follows the same limits.
struct PassingCase {
    const char* name;
    Json tpl;
    friend void PrintTo(const PassingCase& c, std::ostream* os) { *os << c.name; }
};

// Kept apart from ValidateTemplate because GoogleTest runs each TEST_P of a fixture on every suite
// attached to that fixture, and these templates have no broken rule to report.
class ValidTemplate : public ::testing::TestWithParam<PassingCase> {};

// A success also fills in msg, so the text is compared here as well. When a template is refused by
// mistake, the streamed message tells which rule refused it.
TEST_P(ValidTemplate, Passes) {
    const auto result = validate_template(GetParam().tpl);
    EXPECT_TRUE(result.ok) << result.msg;
    EXPECT_EQ(result.msg, "Шаблонът изглежда валиден ✅");
}

// The accepted side of the limits above: exactly 12 pairs for match_pool and exactly 20 letters of
// copy text once the ideographic space and the line break around them are trimmed. It also shows
// what is left unchecked, such as the value of meta, the type of a question and unknown members of
// a level. Vowels count in either case, so Ан and Ю are good syllables, and a closing mark or a
// first capital is still found past white space or an opening quote.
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
        PassingCase{"extra_members", default_with("/level1/extra", Json::object())},
        PassingCase{"every_optional_pool", testing::every_pool_template()},
        PassingCase{"mark_before_white_space",
                    default_with("/level1/sentence_marks", Json::array({"Къде си? \n"}))},
        PassingCase{"syllable_capital_vowel",
                    default_with("/level1/syllables", Json::array({"Ан-на", "Ю-ли-я"}))},
        PassingCase{"capital_after_quote",
                    default_with("/level2/capitals", Json::array({"„Мечо Пух“ е книга."}))},
        PassingCase{"headings_empty", default_with("/headings", Json::object())}),
    [](const ::testing::TestParamInfo<PassingCase>& info) { return info.param.name; });

// Has the same suite name as the fixture without a clash, because GoogleTest puts the
// instantiation name in front of parameterized suites, as in Rules/ValidateTemplate. A filter on
// the bare name therefore selects this test alone.
TEST(ValidateTemplate, NeverThrowsOnOddValues) {
    // The first four values are not objects at all. The parsed one has all four required keys and
    // a non-empty question list, so it gets past those checks and reaches the levels, which are
    // empty objects.
    for (const Json& value :
         {Json(), Json(1.5), Json(true), Json::binary({1, 2}),
          Json::parse(R"({"meta":1,"questions":[1],"level1":{},"level2":{}})")}) {
        // The verdict is ignored on purpose, since the messages are covered above; an exception
        // fails the check but lets the loop go on to the remaining values.
        EXPECT_NO_THROW(validate_template(value));
    }
}

}  // namespace
}  // namespace kvilo
