#include "generator/norm.hpp"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kvilo {
namespace {

struct NormCase {
    Json word;
    std::string key;
    friend void PrintTo(const NormCase& c, std::ostream* os) { *os << c.word.dump(); }
};

class Norm : public ::testing::TestWithParam<NormCase> {};

TEST_P(Norm, KeepsWordCharactersLowerCased) {
    EXPECT_EQ(norm(GetParam().word), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Norm,
    ::testing::Values(NormCase{"Мария", "мария"}, NormCase{"смея се", "смеясе"},
                      NormCase{"Смее-се!", "смеесе"}, NormCase{"тетрадката .", "тетрадката"},
                      NormCase{"„Роза“", "роза"}, NormCase{"клас2", "клас2"}, NormCase{1.5, "15"},
                      NormCase{12, "12"}, NormCase{"", ""}, NormCase{"...,!?", ""},
                      NormCase{"ЪЬъь", "ъьъь"}, NormCase{"snake_case", "snake_case"},
                      // Combining marks go; the precomposed letter stays.
                      NormCase{"и\u0306", "и"}, NormCase{"Й", "й"},
                      // Other letters and numbers of any script count.
                      NormCase{"ǅ", "ǆ"}, NormCase{"Ⅻ½٣", "ⅻ½٣"},
                      // Full lower-case mapping: İ becomes i with a combining dot, and the
                      // dot stays because removal came first; a final sigma takes its final form.
                      NormCase{"İ", "i̇"}, NormCase{"ΣΑΣ", "σας"},
                      NormCase{"tab\tnew\nline\u00a0", "tabnewline"},
                      // One such letter anywhere maps the whole word in context.
                      NormCase{"Иван İ", "иванi̇"}, NormCase{"Σ-ΟΔΟΣ", "σοδος"},
                      NormCase{"ОСЕМ ΣΣ", "осемσς"}));

// Every letter and number of every script keys as its full lower-case mapping.
TEST(Norm, EveryLetterAndNumberLowersAsUnicodeMapsIt) {
    for (UChar32 c = 0; c <= UCHAR_MAX_VALUE; ++c) {
        if ((U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) == 0)
            continue;
        icu::UnicodeString lowered(c);
        lowered.toLower(icu::Locale::getRoot());
        std::string expected;
        lowered.toUTF8String(expected);
        std::string text;
        icu::UnicodeString(c).toUTF8String(text);
        ASSERT_EQ(norm(text), expected) << "U+" << std::hex << c;
    }
}

TEST(Norm, NonTextValuesHaveAKeyAndNeverThrow) {
    EXPECT_EQ(norm(Json(true)), "true");
    EXPECT_EQ(norm(Json(nullptr)), "null");
    EXPECT_EQ(norm(Json::array({"А", 1})), "а1");
    EXPECT_EQ(norm(Json(std::string("a\xff"
                                    "b"))),
              "ab");
}

}  // namespace
}  // namespace kvilo
