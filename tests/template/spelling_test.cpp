/*
 * Checks that misspelled words in a template are reported with the pool and entry they stand in,
 * and that words the template itself lists as known are not. The spelling tests put misspelled
 * texts into a template, run the check and compare the texts of the warnings, which pins both
 * their wording and their order. They share one dictionary through bulgarian(). Known words live
 * in the template's own meta under KNOWN_WORDS, so adding one changes what the next check of the
 * same template reports.
 */
#include "template/spelling.hpp"

#include <gtest/gtest.h>

#include "support/template_fixtures.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

// The static local loads the dictionary on the first call and keeps it, so the returned reference
// stays valid across tests. A failed search is kept too: each later call throws again without
// searching anew.
const Dictionary& bulgarian() {
    static const auto dictionary = load_dictionary(DictionarySearch{});
    if (dictionary == nullptr) {
        throw std::runtime_error("hunspell-bg is not installed");
    }
    return *dictionary;
}

std::vector<std::string> texts_of(const std::vector<SpellingWarning>& warnings) {
    std::vector<std::string> texts;
    for (const auto& warning : warnings) {
        texts.push_back(spelling_warning_text(warning));
    }
    return texts;
}

using Texts = std::vector<std::string>;

TEST(CheckSpelling, NamesEachUnknownWordWithItsPoolAndEntry) {
    Json tpl = DEFAULT_TEMPLATE();
    // бряк stands twice in this text but is expected once, placed by its first occurrence, before
    // Кнгиа. Index 2 is shown as ред 3, since the messages count rows from one.
    tpl["level1"]["crossword"][2][1] = "Тече и има бряк. Кнгиа е бряк.";
    tpl["level2"]["filltext"]["bank"][3] = "училеще";
    tpl["level2"]["verb_copy_text"] = "Децата отидоха в училеще.";
    // Set last but expected first: the warnings follow the template's structure, not the order of
    // the edits.
    tpl["questions"][0] = "Какво прайи?";
    EXPECT_EQ(texts_of(check_spelling(tpl, bulgarian())),
              (Texts{"questions, ред 1: непозната дума „прайи“",
                     "level1.crossword, ред 3: непозната дума „бряк“",
                     "level1.crossword, ред 3: непозната дума „Кнгиа“",
                     "level2.filltext.bank, ред 4: непозната дума „училеще“",
                     "level2.verb_copy_text: непозната дума „училеще“"}));
}

TEST(CheckSpelling, ReadsTheOptionalPoolsAndHeadings) {
    Json tpl = testing::every_pool_template();
    EXPECT_EQ(texts_of(check_spelling(tpl, bulgarian())), Texts{});
    tpl["level1"]["sentence_marks"][1] = "Къде е моята чанат?";
    tpl["level1"]["syllables"][0] = "у-чи-ли-щъ";
    // Only гардината is expected from this text. Сфоия is misspelled too, but its capital inside
    // the sentence makes it count as a name.
    tpl["level1"]["capitals"][0] = "Иван и Мария отидоха в Сфоия и в гардината.";
    tpl["level2"]["gender_nouns"][2][0] = "езерп";
    tpl["level2"]["word_pairs"]["heading"] = "Свържи думите с близко знчение.";
    tpl["level2"]["word_pairs"]["pairs"][0] = {"красвиа", "хбуав"};
    tpl["headings"]["crossword"] = "Реши кръстословицата за живтоните.";
    EXPECT_EQ(texts_of(check_spelling(tpl, bulgarian())),
              (Texts{"level1.sentence_marks, ред 2: непозната дума „чанат“",
                     "level1.syllables, ред 1: непозната дума „училищъ“",
                     "level1.capitals, ред 1: непозната дума „гардината“",
                     "level2.gender_nouns, ред 3: непозната дума „езерп“",
                     "level2.word_pairs.heading: непозната дума „знчение“",
                     "level2.word_pairs.pairs, ред 1: непозната дума „красвиа“",
                     "level2.word_pairs.pairs, ред 1: непозната дума „хбуав“",
                     "headings.crossword: непозната дума „живтоните“"}));
}

// The template may list a word split into syllables as the page shows it, or whole.
TEST(CheckSpelling, KnowsTheTemplatesWordsSplitIntoSyllablesEitherWay) {
    Json tpl = testing::every_pool_template();
    tpl["level1"]["syllables"][0] = "ко-ми-ну";
    tpl["level2"]["syllables"][0] = "ре-ка-та-ца";
    // One word is listed split and the other whole, while both pools hold the split form; either
    // listing must match.
    add_known_word(tpl, "ко-ми-ну");
    add_known_word(tpl, "рекатаца");
    EXPECT_EQ(texts_of(check_spelling(tpl, bulgarian())), Texts{});
}

TEST(CheckSpelling, LeavesNamesAndTheTemplatesOwnWordsAlone) {
    Json tpl = DEFAULT_TEMPLATE();
    tpl["meta"].erase(KNOWN_WORDS);
    tpl["level1"]["verb_copy_text"] = "Вчера Зорница и Дамян рисуваха. Зайо спа.";
    // In a word bank a capital marks a name even on the first word, so Дамянчо gives no warning.
    tpl["level1"]["filltext"]["bank"][3] = "Дамянчо";
    const auto flagged = texts_of(check_spelling(tpl, bulgarian()));
    // The built-in template's two names that start sentences, and the one here.
    EXPECT_EQ(flagged, (Texts{"level1.verb_copy_text: непозната дума „Зайо“",
                              "level1.verb_choose, ред 1: непозната дума „Ян“",
                              "level1.verb_choose, ред 3: непозната дума „Ян“",
                              "level1.verb_choose, ред 4: непозната дума „Ян“",
                              "level2.verb_choose, ред 6: непозната дума „Никол“"}));
    add_known_word(tpl, "Ян");
    add_known_word(tpl, "Никол");
    // Listed in small letters, a word may start a sentence all the same.
    add_known_word(tpl, "зайо");
    EXPECT_EQ(texts_of(check_spelling(tpl, bulgarian())), Texts{});
}

TEST(SpellingReport, SaysOnceThatSpellingWasNotCheckedWithoutADictionary) {
    Json tpl = DEFAULT_TEMPLATE();
    tpl["level2"]["filltext"]["bank"][3] = "училеще";
    // A null dictionary gives just the notice, whatever the template holds: училеще goes
    // unreported here and is named in the next check.
    EXPECT_EQ(spelling_report(tpl, nullptr), Texts{std::string(NO_DICTIONARY_TEXT)});
    EXPECT_EQ(spelling_report(tpl, &bulgarian()),
              Texts{"level2.filltext.bank, ред 4: непозната дума „училеще“"});
    EXPECT_EQ(spelling_report(DEFAULT_TEMPLATE(), &bulgarian()), Texts{});
}

TEST(KnownWords, AreAddedOnceInTheOrderAddedAndOnlyIntoAMetaObject) {
    Json tpl = DEFAULT_TEMPLATE();
    tpl["meta"].erase(KNOWN_WORDS);
    EXPECT_EQ(known_words(tpl), std::set<std::string>{});
    add_known_word(tpl, "Ян");
    add_known_word(tpl, "Бибиян");
    // The repeated Ян must leave the array as it is. known_words returns a sorted set, so only the
    // raw array can show the order and a duplicate.
    add_known_word(tpl, "Ян");
    EXPECT_EQ(tpl["meta"][KNOWN_WORDS], Json::array({"Ян", "Бибиян"}));
    EXPECT_EQ(known_words(tpl), (std::set<std::string>{"Бибиян", "Ян"}));
    // The meta keeps its members and their order; the list goes last.
    EXPECT_EQ(std::prev(tpl["meta"].end()).key(), KNOWN_WORDS);
    EXPECT_EQ(tpl["meta"].begin().key(), "name");

    // A meta that is a text, null or an array cannot hold the list as a member, so adding changes
    // nothing and reading gives an empty set.
    for (Json meta : {Json("стар шаблон"), Json(nullptr), Json::array()}) {
        Json odd = DEFAULT_TEMPLATE();
        odd["meta"] = meta;
        add_known_word(odd, "Ян");
        EXPECT_EQ(odd["meta"], meta);
        EXPECT_EQ(known_words(odd), std::set<std::string>{});
    }
    Json no_meta = Json::array();
    add_known_word(no_meta, "Ян");
    EXPECT_EQ(no_meta, Json::array());
}

TEST(KnownWords, AListThatIsNoListOfTextsKnowsWhatTextsItHas) {
    Json tpl = DEFAULT_TEMPLATE();
    // Only texts directly in the list count: the number is passed over and the inner array is not
    // searched, so Никол stays unknown.
    tpl["meta"][KNOWN_WORDS] = Json::array({"Ян", 5, Json::array({"Никол"})});
    EXPECT_EQ(known_words(tpl), std::set<std::string>{"Ян"});
    tpl["meta"][KNOWN_WORDS] = "Ян";
    EXPECT_EQ(known_words(tpl), std::set<std::string>{});
    // A bare text is not a list, so adding puts a new array in its place and the Ян it held is
    // gone.
    add_known_word(tpl, "Никол");
    EXPECT_EQ(tpl["meta"][KNOWN_WORDS], Json::array({"Никол"}));
}

}  // namespace
}  // namespace kvilo
