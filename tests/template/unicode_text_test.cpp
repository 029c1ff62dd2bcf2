/*
 * Checks the helpers that treat UTF-8 text as code points rather than bytes: trimming, counting,
 * cutting, splitting, judging the first letter's case and locating malformed bytes. Each test
 * calls them directly on literals and shares no state with the others.
 */
#include "template/unicode_text.hpp"

#include <gtest/gtest.h>

namespace kvilo {
namespace {

TEST(UnicodeText, TrimsUnicodeWhiteSpaceAtBothEnds) {
    struct Case {
        std::string_view text, trimmed;
    };
    // U+FEFF stays because it lacks the Unicode White_Space property; the no-break, ideographic
    // and line separator characters have it.
    for (const auto& c :
         {Case{"", ""}, Case{" \t\n", ""}, Case{"\u00a0абв\u3000", "абв"},
          Case{"\u2028 а б \u2029", "а б"}, Case{"\uFEFFа", "\uFEFFа"}, Case{"без", "без"}}) {
        EXPECT_EQ(trim_unicode_white_space(c.text), c.trimmed) << c.text;
    }
}

TEST(UnicodeText, CountsAndCutsCodePoints) {
    EXPECT_EQ(code_point_count("ab"), 2u);
    EXPECT_EQ(code_point_count("ъ→✅"), 3u);
    EXPECT_EQ(first_code_points("ъ→✅д", 2), "ъ→");
    EXPECT_EQ(first_code_points("ъ", 5), "ъ");
}

TEST(UnicodeText, SplitsIntoCodePointsAndWhiteSpaceRuns) {
    using Pieces = std::vector<std::string_view>;
    // A byte that is not UTF-8 becomes a piece of its own, so no input is dropped.
    EXPECT_EQ(split_code_points("бр\xffт"), (Pieces{"б", "р", "\xff", "т"}));
    EXPECT_EQ(split_code_points(""), Pieces{});
    EXPECT_EQ(split_at_white_space("  Мая\u00a0рисува \n цвете. "),
              (Pieces{"Мая", "рисува", "цвете."}));
    EXPECT_EQ(split_at_white_space(" \t "), Pieces{});
}

TEST(UnicodeText, TellsWhetherTheFirstLetterIsACapital) {
    struct Case {
        std::string_view text;
        bool capital;
    };
    // Marks, digits and malformed bytes before the first letter are passed over; titlecase U+01C5
    // counts as a capital.
    for (const auto& c : {Case{"Иван дойде.", true}, Case{"иван дойде.", false},
                          Case{" \t— Здравей!", true}, Case{"„мечо“ е книга.", false},
                          Case{"2 Ябълки", true}, Case{"\u01C5ур", true}, Case{"\xffАна", true},
                          Case{"1, 2, 3.", false}, Case{"", false}}) {
        EXPECT_EQ(first_letter_is_capital(c.text), c.capital) << c.text;
    }
}

TEST(UnicodeText, FindsTheFirstByteThatBreaksUtf8) {
    EXPECT_EQ(first_invalid_utf8("абв"), std::nullopt);
    // Two Cyrillic letters of two bytes each put the bad byte at offset 4.
    EXPECT_EQ(first_invalid_utf8("аб\xff"), 4u);
    EXPECT_EQ(first_invalid_utf8("\xC0\x80"), 0u);       // overlong
    EXPECT_EQ(first_invalid_utf8("a\xED\xA0\x80"), 1u);  // surrogate
    EXPECT_EQ(first_invalid_utf8("a\xD0"), 1u);          // cut short
}

}  // namespace
}  // namespace kvilo
