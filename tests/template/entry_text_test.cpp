/*
 * Tests the conversions between plain words or sentences and the form in which a template stores
 * them. A spelling entry is a pattern with "__", the missing letter and the word; an ordering
 * entry is a sentence cut by " | "; a syllable entry is a word cut by hyphens. Besides fixed
 * cases, the entries of the built-in template are taken apart and put together again, which must
 * give back the same text.
 */
#include "template/entry_text.hpp"

#include <gtest/gtest.h>

#include "template/default_template.hpp"

namespace kvilo {
namespace {

TEST(OrthoEntry, LeavesOutTheClickedLetter) {
    struct Case {
        std::string_view word;
        std::size_t position;
        OrthoEntry entry;
    };
    // Positions count letters from 0, not bytes: position 2 in "слънце" is "ъ", although two bytes
    // stand for each letter before it. A position past the last letter, such as 3 in "път", leaves
    // the word whole and the letter empty.
    for (const auto& c : {
             Case{"слънце", 2, {"сл__нце", "ъ", "слънце"}},
             Case{"брат", 0, {"__рат", "б", "брат"}},
             Case{"стълб", 4, {"стъл__", "б", "стълб"}},
             Case{"път", 3, {"път", "", "път"}},
             Case{"", 0, {"", "", ""}},
         }) {
        EXPECT_EQ(ortho_entry(c.word, c.position), c.entry) << c.word << " " << c.position;
    }
}

// Goes both ways: the position is worked out from the stored pattern and word, and the entry made
// from that position must match the stored pattern and letter.
TEST(OrthoEntry, FindsTheLeftOutLetterOfEveryBuiltInEntry) {
    for (const char* level : {"level1", "level2"}) {
        for (const auto& triple : DEFAULT_TEMPLATE()[level]["ortho_words"]) {
            const auto& word = triple[2].get_ref<const std::string&>();
            const auto position = ortho_position(triple[0].get<std::string>(), word);
            ASSERT_TRUE(position.has_value()) << word;
            const OrthoEntry made = ortho_entry(word, *position);
            EXPECT_EQ(made.pattern, triple[0]) << word;
            EXPECT_EQ(made.letter, triple[1]) << word;
        }
    }
}

TEST(OrthoEntry, RefusesAPatternThatIsNotTheWordWithOneGap) {
    EXPECT_EQ(ortho_position("брат", "брат"), std::nullopt);    // no gap
    EXPECT_EQ(ortho_position("б__т", "брат"), std::nullopt);    // two letters left out
    EXPECT_EQ(ortho_position("гр__д", "брат"), std::nullopt);   // another word
    EXPECT_EQ(ortho_position("брат__", "брат"), std::nullopt);  // nothing left out
    // "пъ" stands before the gap, so the position is 2, counted in letters although "пъ" takes
    // four bytes.
    EXPECT_EQ(ortho_position("пъ__ека", "пътека"), 2u);
}

// The pupil copies the parts: no space may stand before the final mark.
TEST(OrderEntry, SplitsATypedSentenceWithItsFinalMarkOnTheLastWord) {
    struct Case {
        std::string_view typed, entry;
    };
    // A run of spaces or tabs is one break, and a final mark standing apart joins the last word:
    // "вечер . " ends as "вечер.". A comma stays with its word, and a mark with no word before it
    // is a part of its own.
    for (const auto& c : {
             Case{"Мая рисува цвете в тетрадката.", "Мая | рисува | цвете | в | тетрадката."},
             Case{"  Тони  чете\tкнига вечер . ", "Тони | чете | книга | вечер."},
             Case{"Къде е котето?!", "Къде | е | котето?!"},
             Case{"Дъжд, вятър и сняг", "Дъжд, | вятър | и | сняг"},
             Case{"Ура!", "Ура!"},
             Case{"?", "?"},
             Case{"", ""},
         }) {
        EXPECT_EQ(order_entry(c.typed), c.entry) << c.typed;
    }
}

TEST(OrderEntry, GivesTheBuiltInEntriesBackFromTheirSentences) {
    for (const char* level : {"level1", "level2"}) {
        for (const auto& entry : DEFAULT_TEMPLATE()[level]["order_sentences"]) {
            const auto& text = entry.get_ref<const std::string&>();
            const std::string sentence = order_sentence(text);
            EXPECT_EQ(sentence.find('|'), std::string::npos) << sentence;
            EXPECT_EQ(order_entry_from_parts(order_parts(text)), text);
            // This way back splits at every space, so it holds only for entries whose parts are
            // single words.
            EXPECT_EQ(order_entry(sentence), text) << sentence;
        }
    }
    // Entries written with the mark held apart, as templates once were, read the same.
    EXPECT_EQ(order_sentence("Тони | чете | книга | вечер ."), "Тони чете книга вечер.");
}

TEST(OrderEntry, KeepsEmptyPartsAndSpacesAroundBars) {
    using Parts = std::vector<std::string>;
    // Four bars make five parts. Spaces around each part are dropped, but the empty parts stay,
    // including the one after the last bar.
    EXPECT_EQ(order_parts("а|б ||  в |"), (Parts{"а", "б", "", "в", ""}));
    EXPECT_EQ(order_parts("една"), Parts{"една"});
    // Joining the parts does not tidy them: the empty part stays and "рисува ." keeps its space.
    // Only order_sentence pulls the mark to the word.
    EXPECT_EQ(order_entry_from_parts({"Мая", "", "рисува ."}), "Мая |  | рисува .");
    EXPECT_EQ(order_sentence("Кой | е | там | ?"), "Кой е там?");
}

// Every hyphen cuts, so the three in "мо--лив-" give four syllables, two of them empty, and the
// empty ones add nothing to the joined word. An empty entry still gives one empty syllable.
TEST(SyllablesEntry, SplitsAtEveryHyphenAndJoinsTheWordAgain) {
    using Syllables = std::vector<std::string_view>;
    const struct {
        std::string_view entry;
        Syllables syllables;
        std::string word;
    } cases[] = {
        {"у-чи-ли-ще", {"у", "чи", "ли", "ще"}, "училище"},
        {"стол", {"стол"}, "стол"},
        {"мо--лив-", {"мо", "", "лив", ""}, "молив"},
        {"", {""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(syllables_of(c.entry), c.syllables) << c.entry;
        EXPECT_EQ(word_of_syllables(c.entry), c.word) << c.entry;
    }
}

}  // namespace
}  // namespace kvilo
