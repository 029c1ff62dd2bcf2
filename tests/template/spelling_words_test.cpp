/*
 * Pins which texts of a template are read for spelling and how each is cut into words.
 * spelled_texts walks a template and yields texts with their place, row, column and kind;
 * spelled_kind gives the kind for one place and column, or nothing where the text is not checked.
 * The kind then steers words_to_check, which returns byte ranges, and looked_up_word, which turns
 * a range into the form to look up. spelled_texts and spelled_kind must agree on the kind, or a
 * text would be cut by the wrong rules.
 */
#include "template/spelling_words.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/template_fixtures.hpp"
#include "template/default_template.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {
namespace {

// Cuts each word out of the text by its byte offset and length, so a wrong range shows up as a
// wrong word.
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
    // The first word of a sentence is kept even with a capital, since a name cannot be told from
    // an ordinary word there: Ян stays while Бибиян after it is dropped. A blank counts as that
    // first word, so Мария after one is a name. A hyphen joins only between letters, and a token
    // with a digit, such as 2-ри or 5а, is dropped whole.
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
        // A word split into syllables is one word; a capital marks a name.
        {"у-чи-ли-ще", TextKind::syllables, {"у-чи-ли-ще"}},
        {"Со-фи-я", TextKind::syllables, {}},
        {"", TextKind::sentences, {}},
        {"__ . , !", TextKind::sentences, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checked(c.text, c.kind), c.words) << c.text;
    }
}

TEST(WordsToCheck, GiveEachWordsPlaceInBytes) {
    // Ах is two letters of two bytes each, so it takes bytes 0 to 3; the comma and space move the
    // next word to 6. по-добре has seven two-byte letters and a one-byte hyphen, 15 bytes in all.
    const std::string text = "Ах, по-добре!";
    EXPECT_EQ(words_to_check(text, TextKind::sentences), (std::vector<TextWord>{{0, 4}, {6, 15}}));
}

TEST(WordsToCheck, ReadIllFormedTextWithoutFault) {
    // The bytes \xff and \xfe never occur in UTF-8 and part кот from ка; the final \xd0 is the
    // first half of a letter and gives no word.
    const std::string text = "кот\xff\xfeка \xd0";
    EXPECT_EQ(checked(text, TextKind::sentences), (Words{"кот", "ка"}));
}

TEST(LookedUpWord, JoinsTheSyllablesOfAWordSplitIntoThem) {
    // Only the syllables kind drops hyphens. по-голям is properly spelled with one, so the other
    // kinds must keep it for the lookup.
    const struct {
        std::string text;
        TextKind kind;
        std::string word;
    } cases[] = {
        {"у-чи-ли-ще", TextKind::syllables, "училище"},
        {"стол", TextKind::syllables, "стол"},
        {"по-голям", TextKind::words, "по-голям"},
        {"по-голям", TextKind::sentences, "по-голям"},
    };
    for (const auto& c : cases) {
        const auto words = words_to_check(c.text, c.kind);
        ASSERT_EQ(words.size(), 1u) << c.text;
        EXPECT_EQ(looked_up_word(c.text, words.front(), c.kind), c.word);
    }
}

TEST(SpelledKind, ReadsSentencesAndWordsAndLeavesOutWhatIsNoWord) {
    struct KindCase {
        Place place;
        int column;
        std::optional<TextKind> kind;
    };
    // A column counts within a row that is a list; WHOLE_ROW marks a row, or a whole place, that
    // is one text. An empty kind also covers places outside the structure, such as level3.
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
        {{"level1", "sentence_marks"}, WHOLE_ROW, TextKind::sentences},
        {{"level2", "syllables"}, WHOLE_ROW, TextKind::syllables},
        {{"level1", "capitals"}, WHOLE_ROW, TextKind::sentences},
        {{"level2", "gender_nouns"}, 0, TextKind::words},
        {{"level2", "gender_nouns"}, 1, std::nullopt},  // the gender
        {{"level1", "word_pairs", "heading"}, WHOLE_ROW, TextKind::sentences},
        {{"level1", "word_pairs", "pairs"}, 0, TextKind::words},
        {{"level2", "word_pairs", "pairs"}, 1, TextKind::words},
        {{"headings", "crossword"}, WHOLE_ROW, TextKind::sentences},
        {{"headings", "gender_nouns"}, WHOLE_ROW, TextKind::sentences},
        {{"headings", "word_pairs"}, WHOLE_ROW, std::nullopt},  // no task of its own
        {{"headings"}, WHOLE_ROW, std::nullopt},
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
    // spelled_kind gives an optional, so this also fails if a text is read from a place that has
    // no kind.
    for (const auto& text : texts) {
        EXPECT_EQ(spelled_kind(text.place, text.column), text.kind) << text.text;
    }
    const auto first_word = std::find_if(texts.begin(), texts.end(), [](const SpelledText& text) {
        return text.place == Place{"level1", "crossword"};
    });
    ASSERT_NE(first_word, texts.end());
    // Column 1 of a row must follow its column 0 directly, before the next row starts.
    EXPECT_EQ((first_word + 1)->row, first_word->row);
    EXPECT_EQ((first_word + 1)->column, 1);
    const auto copy = std::find_if(texts.begin(), texts.end(), [](const SpelledText& text) {
        return text.place == Place{"level2", "verb_copy_text"};
    });
    ASSERT_NE(copy, texts.end());
    EXPECT_EQ(copy->row, std::nullopt);
    EXPECT_TRUE(copy->text.starts_with("Сутринта учениците"));
}

TEST(SpelledTexts, ReadTheOptionalPoolsAfterALevelsOwnAndTheHeadingsLast) {
    Json tpl = testing::every_pool_template();
    // foo is no known task, so its heading must be passed over: it is absent from the places
    // expected below.
    tpl["headings"]["foo"] = "Непозната задача.";
    tpl["headings"]["match_pool"] = "Свържи думите.";
    const auto texts = spelled_texts(tpl);
    for (const auto& text : texts) {
        EXPECT_EQ(spelled_kind(text.place, text.column), text.kind) << text.text;
    }
    std::vector<std::string> places;
    for (const auto& text : texts) {
        const std::string place = join_texts(text.place, ".");
        // Neighbouring texts of one place are folded into one entry, so a pool appears once as
        // long as its texts come together; one read in two parts would show up twice.
        if (text.place.front() != "questions" && (places.empty() || places.back() != place)) {
            places.push_back(place);
        }
    }
    const auto cloze = std::find(places.begin(), places.end(), "level1.verb_cloze.ans");
    // The slice below ends at cloze + 8, so cloze + 7 must still be an entry.
    ASSERT_LT(cloze + 7, places.end());
    EXPECT_EQ(Words(cloze + 1, cloze + 8),
              (Words{"level1.sentence_marks", "level1.syllables", "level1.capitals",
                     "level1.gender_nouns", "level1.word_pairs.heading", "level1.word_pairs.pairs",
                     "level2.match_pool"}));
    EXPECT_EQ(Words(places.end() - 4, places.end()),
              (Words{"level2.word_pairs.pairs", "headings.crossword", "headings.syllables",
                     "headings.match_pool"}));
    EXPECT_EQ(texts.back().text, "Свържи думите.");
    EXPECT_EQ(texts.back().row, std::nullopt);
}

TEST(SpelledTexts, PassOverValuesThatAreNotWhereTheStructureHasThem) {
    // Of the crossword rows, the first lacks its second column and still gives котка; куче and 7
    // are no lists; in the third, 5 is no text and излишно stands past the last column. Едно.
    // comes first in the result although filltext follows crossword here, since the structure
    // fixes the order and not the JSON.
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
