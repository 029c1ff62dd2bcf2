/*
 * Checks how the text of a class list becomes pupils' names, and which sets of variants are
 * accepted. Accepted lists are compared name by name; refused ones by the exact message and the
 * line that ClassListError reports. The last tests build ClassSet values directly, to fix how
 * names and count give the size and where check_class_set draws its limits for counts and seeds.
 */
#include "worksheet/class_set.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "generator/errors.hpp"
#include "support/case_names.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
using Names = std::vector<std::string>;

// Repeats a whole string, since "Ш" takes two bytes in UTF-8 and cannot be repeated as a single
// char.
std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// `count` distinct names, each `length` characters long.
Names numbered(int count, int length) {
    Names names;
    for (int i = 0; i < count; ++i) {
        // The number has two digits for up to 90 names, so the length stays exact: 60 names end in
        // 10 to 69.
        names.push_back(repeat("a", length - 2) + std::to_string(10 + i));
    }
    return names;
}

std::string repeat_lines(const Names& names) {
    std::string text;
    for (const auto& name : names) {
        text += name + "\n";
    }
    return text;
}

struct ListCase {
    const char* name;
    std::string text;
    Names names;
};

class ClassListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ClassListTest, KeepsOneNameALine) {
    EXPECT_EQ(parse_class_list(GetParam().text), GetParam().names);
}

// The mixed case holds two empty lines, one between the two \r and one made by the \r\n after \n.
// The limit of 60 counts characters, not bytes: sixty "Ш" are 120 bytes and still pass.
INSTANTIATE_TEST_SUITE_P(
    Lists, ClassListTest,
    ::testing::Values(
        ListCase{"Plain", "Иван Петров\nМария Иванова\n", {"Иван Петров", "Мария Иванова"}},
        ListCase{"NoFinalLineBreak", "Иван\nМария", {"Иван", "Мария"}},
        ListCase{"WindowsLineEnds", "Иван\r\nМария\r\n", {"Иван", "Мария"}},
        ListCase{"OldMacLineEnds", "Иван\rМария\rДара", {"Иван", "Мария", "Дара"}},
        ListCase{"MixedLineEnds", "Иван\r\rМария\n\r\nДара\r\n", {"Иван", "Мария", "Дара"}},
        ListCase{"EmptyAndBlankLinesSkipped", "\n  \nИван\n\t\n\nМария\n\n", {"Иван", "Мария"}},
        ListCase{"WhiteSpaceAroundTrimmedInsideKept", " \u00A0Ана  Мария \t\n", {"Ана  Мария"}},
        ListCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFИван\nМария", {"Иван", "Мария"}},
        ListCase{"Empty", "", {}},
        ListCase{"SixtyNamesOfSixtyCharacters", repeat_lines(numbered(MAX_VARIANTS, 60)),
                 numbered(MAX_VARIANTS, 60)},
        ListCase{"SixtyCyrillicCharacters", repeat("Ш", 60) + "\n", {repeat("Ш", 60)}}),
    testing::CaseName());

struct RefusedListCase {
    const char* name;
    std::string text;
    std::string message;
    std::size_t line;  // the line the window selects; 0 for none
};

class RefusedClassListTest : public ::testing::TestWithParam<RefusedListCase> {};

// Catches the error by hand because both its message and its line are compared.
TEST_P(RefusedClassListTest, SaysWhy) {
    try {
        parse_class_list(GetParam().text);
        FAIL() << "accepted";
    } catch (const ClassListError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
        EXPECT_EQ(e.line(), GetParam().line);
    }
}

std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "Ученик " + std::to_string(i + 1) + "\n\n";
    }
    return text;
}

// With 62 names the message counts them all, but the line is still that of the first name too
// many. Length is measured after trimming, so the four spaces around the 61 letters do not count.
// Bytes are numbered from 1: "Иван" takes 8 and the line break 1, which makes \xC0 byte 10.
INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedClassListTest,
    ::testing::Values(
        // Each name is followed by an empty line: the 61st name stands on line 121.
        RefusedListCase{"SixtyOneNames", lines(61), "Списъкът има 61 имена, а най-много са 60.",
                        121},
        RefusedListCase{"SixtyTwoNames", lines(62), "Списъкът има 62 имена, а най-много са 60.",
                        121},
        RefusedListCase{"NameOfSixtyOneCharacters", "Иван\n\n  " + std::string(61, 'x') + "  \n",
                        "Името на ред 3 е твърде дълго: 61 знака, а най-много са 60.", 3},
        RefusedListCase{"LinesCountedAtOldMacLineEnds", "Иван\r\r" + std::string(61, 'x'),
                        "Името на ред 3 е твърде дълго: 61 знака, а най-много са 60.", 3},
        RefusedListCase{"NotUtf8", "Иван\n\xC0\xAF\n",
                        "Списъкът на класа не е текст в UTF-8 (байт 10).", 0}),
    testing::CaseName());

TEST(ClassSet, CountsItsNamesWhenItHasThem) {
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((ClassSet{5, {}}).size(), 5);
    EXPECT_EQ((ClassSet{1, {"а", "б", "в"}}).size(), 3);
    EXPECT_TRUE((ClassSet{1, {}}).is_single());
    // One name is enough to make it a class set, even for one pupil.
    EXPECT_FALSE((ClassSet{1, {"Иван"}}).is_single());
    EXPECT_FALSE((ClassSet{2, {}}).is_single());
}

TEST(ClassSet, RefusesCountsOutOfRange) {
    for (const int count : {0, -1, 61}) {
        // The seed of 42 is far from the limit, so only the count can be refused here.
        EXPECT_THROW(check_class_set(ClassSet{count, {}}, 42), GenerationError) << count;
    }
    EXPECT_NO_THROW(check_class_set(ClassSet{60, {}}, 42));
    EXPECT_NO_THROW(check_class_set(ClassSet{1, {}}, 42));
}

TEST(ClassSet, RefusesSeedsThatWouldPassTheLargestSeed) {
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    EXPECT_NO_THROW(check_class_set(ClassSet{1, {}}, largest));
    // The last variant's seed is seed + count - 1: 30 variants from largest - 29 end exactly on
    // the largest seed, and starting one higher, as below, passes it.
    EXPECT_NO_THROW(check_class_set(ClassSet{30, {}}, largest - 29));
    EXPECT_NO_THROW(check_class_set(ClassSet{60, {}}, std::numeric_limits<std::int64_t>::min()));
    try {
        check_class_set(ClassSet{30, {}}, largest - 28);
        FAIL() << "accepted";
    } catch (const GenerationError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Seed 9223372036854775779 е твърде голям за 30 варианта: последният вариант би "
                  "минал най-голямото възможно seed 9223372036854775807.");
    }
}

}  // namespace
}  // namespace kvilo
