#include "template/spelling_words.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "template/default_template.hpp"

namespace kvilo {
namespace {

std::vector<std::string> checked(std::string_view text, TextKind kind) {
    std::vector<std::string> words;
    for (const TextWord& word : words_to_check(text, kind)) {
        words.emplace_back(text.substr(word.offset, word.length));
    }
    return words;
}

using Words = std::vector<std::string>;

struct Case {
    const char* text;
    TextKind kind;
    Words words;
};

TEST(WordsToCheck, LeaveOutNamesBlanksMarksAndNumbers) {
    const Case cases[] = {
        {"Котето спи на стола.", TextKind::sentences, {"Котето", "спи", "на", "стола"}},
        // A capital inside a sentence marks a name.
        {"Днес Мария и Петър играят.", TextKind::sentences, {"Днес", "и", "играят"}},
        {"Ян Бибиян __________ до училище.", TextKind::sentences, {"Ян", "до", "училище"}},
        {"на улицата „Роза“.", TextKind::sentences, {"на", "улицата"}},
        // Each sentence starts anew: after its mark and on a new line.
        {"Вали. Децата се радват!\nПосле Ани спи? Да… Хайде",
         TextKind::sentences,
         {"Вали", "Децата", "се", "радват", "После", "спи", "Да", "Хайде"}},
        // A blank takes the first place of its sentence.
        {"__________ Мария купи книга.", TextKind::sentences, {"купи", "книга"}},
        {"Мая | рисува | цвете | в | тетрадката.",
         TextKind::sentences,
         {"Мая", "рисува", "цвете", "в", "тетрадката"}},
        {"по-голям и най-хубав - да", TextKind::sentences, {"по-голям", "и", "най-хубав", "да"}},
        {"2-ри клас, 3 ябълки и 5а", TextKind::sentences, {"клас", "ябълки", "и"}},
        // In a list a capital always marks a name.
        {"Никол", TextKind::words, {}},
        {"се радваха", TextKind::words, {"се", "радваха"}},
        {"Смее се", TextKind::words, {"се"}},
        {"", TextKind::sentences, {}},
        {"__ . , !", TextKind::sentences, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checked(c.text, c.kind), c.words) << c.text;
    }
}

TEST(WordsToCheck, GiveEachWordsPlaceInBytes) {
    const std::string text = "Ах, по-добре!";
    EXPECT_EQ(words_to_check(text, TextKind::sentences), (std::vector<TextWord>{{0, 4}, {6, 15}}));
}

TEST(WordsToCheck, ReadIllFormedTextWithoutFault) {
    const std::string text = "кот\xff\xfeка \xd0";
    EXPECT_EQ(checked(text, TextKind::sentences), (Words{"кот", "ка"}));
}

TEST(SpelledKind, ReadsSentencesAndWordsAndLeavesOutWhatIsNoWord) {
    struct KindCase {
        Place place;
        int column;
        std::optional<TextKind> kind;
    };
    const KindCase cases[] = {
        {{"questions"}, WHOLE_ROW, TextKind::sentences},
        {{"level1", "match_pool"}, 0, TextKind::words},
        {{"level1", "match_pool"}, 1, std::nullopt},   // the tag
        {{"level2", "ortho_words"}, 0, std::nullopt},  // the pattern with its gap
        {{"level2", "ortho_words"}, 1, std::nullopt},  // the letter
        {{"level2", "ortho_words"}, 2, TextKind::words},
        {{"level1", "filltext", "sent"}, WHOLE_ROW, TextKind::sentences},
        {{"level1", "filltext", "bank"}, WHOLE_ROW, TextKind::words},
        {{"level2", "crossword"}, 1, TextKind::sentences},
        {{"level2", "verb_copy_text"}, WHOLE_ROW, TextKind::sentences},
        {{"level1", "verb_cloze", "text"}, WHOLE_ROW, TextKind::sentences},
        {{"meta"}, WHOLE_ROW, std::nullopt},
        {{"level3", "crossword"}, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spelled_kind(c.place, c.column), c.kind) << c.place.back() << " " << c.column;
    }
}

TEST(SpelledTexts, ReadEveryTextOfTheBuiltInTemplateOnceRowByRow) {
    const auto texts = spelled_texts(DEFAULT_TEMPLATE());
    // 7 questions; each level: 16 + 2×8 + 6 + 6 + 3 + 3 + 6 + 2×6 + 1 + 2×8 + 2×8 + 2×6 + 6 + 1
    // + 6.
    EXPECT_EQ(texts.size(), 7u + 2 * 126);
    for (const auto& text : texts) {
        EXPECT_EQ(spelled_kind(text.place, text.column), text.kind) << text.text;
    }
    const auto first_word = std::find_if(texts.begin(), texts.end(), [](const SpelledText& text) {
        return text.place == Place{"level1", "crossword"};
    });
    ASSERT_NE(first_word, texts.end());
    EXPECT_EQ((first_word + 1)->row, first_word->row);
    EXPECT_EQ((first_word + 1)->column, 1);
    const auto copy = std::find_if(texts.begin(), texts.end(), [](const SpelledText& text) {
        return text.place == Place{"level2", "verb_copy_text"};
    });
    ASSERT_NE(copy, texts.end());
    EXPECT_EQ(copy->row, std::nullopt);
    EXPECT_TRUE(copy->text.starts_with("Сутринта учениците"));
}

TEST(SpelledTexts, PassOverValuesThatAreNotWhereTheStructureHasThem) {
    const Json tpl = Json::parse(R"({
        "meta": "стар", "questions": "Какво?",
        "level1": {"crossword": [["котка"], "куче", ["река", 5, "излишно"], 7],
                   "verb_copy_text": ["текст"], "filltext": {"sent": [1, "Едно."]}},
        "level2": 4})");
    std::vector<std::string> read;
    for (const auto& text : spelled_texts(tpl)) {
        read.emplace_back(text.text);
    }
    EXPECT_EQ(read, (Words{"Едно.", "котка", "река"}));
}

}  // namespace
}  // namespace kvilo
