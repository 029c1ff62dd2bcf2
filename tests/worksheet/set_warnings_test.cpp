// The warnings of a class set as the teacher reads them: each names its pupil, and one that comes
// back in several variants is said once with their number.

#include "worksheet/set_warnings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvilo {
namespace {

using Kind = SetPart::Kind;

// It carries a page number but no variant, so several pupils can yield exactly this text.
const std::string FILL =
    "Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): изреченията не "
    "се побират в рамката";

// Variants count from 0 here and from 1 in the messages. Each pupil has eight pages, so pupil(2)
// starts at page index 16, while the printed numbering starts again at 1.
SetPart pupil(int v) {
    return {Kind::pupil, v, 8 * v, 8, 1};
}

// The keys follow the 24 pages of three pupils, nine pages to a variant, and their printed numbers
// run on: teacher(2) starts at index 42 and is numbered from 19.
SetPart teacher(int v) {
    return {Kind::teacher, v, 24 + 9 * v, 9, 1 + 9 * v};
}

// The empty list for the first pupil must leave no line. Index 2 picks the third name and is shown
// as variant 3.
TEST(SetWarningsTest, AWarningOfOnePupilNamesThePupilAndTheirOwnPage) {
    const ClassSet set{1, {"Иван Петров", "Мария", "王 Ли"}};
    SetWarnings warnings(set);
    warnings.add(pupil(0), {});
    warnings.add(pupil(2), {"Стр. 1: шрифтът няма знака „王“ (U+738B); на мястото му е квадратче"});
    warnings.add(teacher(2), {"Стр. 19: шрифтът няма знака „王“ (U+738B); на мястото му е "
                              "квадратче"});
    EXPECT_EQ(warnings.lines(),
              (FitWarnings{"Вариант 3 — 王 Ли: Стр. 1: шрифтът няма знака „王“ (U+738B); на "
                           "мястото му е квадратче",
                           "Вариант 3 — 王 Ли, ключ: Стр. 19: шрифтът няма знака „王“ (U+738B); "
                           "на мястото му е квадратче"}));
}

// With no names in the set, the label stops at the variant number, with no dash after it.
TEST(SetWarningsTest, WithoutNamesTheVariantAloneNamesThePupil) {
    SetWarnings warnings(ClassSet{3, {}});
    warnings.add(pupil(1), {FILL});
    EXPECT_EQ(warnings.lines(), FitWarnings{"Вариант 2: " + FILL});
}

// The shared text loses its variant label and gains the count, while texts met once keep their
// label. Lines come in the order in which their texts were first added, so the shared one stays
// first although its last copy arrives later.
TEST(SetWarningsTest, AWarningOfSeveralPupilsIsSaidOnceWithTheirNumber) {
    SetWarnings warnings(ClassSet{3, {}});
    const std::string verbs =
        "Стр. 8 („Глагол – упражнения“, Ниво 1 (по-лесно)): думите не се "
        "побират";
    warnings.add(pupil(0), {FILL, verbs});
    warnings.add(pupil(1), {FILL});
    warnings.add(pupil(2), {FILL, "Стр. 5: друго"});
    EXPECT_EQ(warnings.lines(), (FitWarnings{FILL + " (в 3 варианта)", "Вариант 1: " + verbs,
                                             "Вариант 3: Стр. 5: друго"}));
}

// The teacher's pages are numbered across the set: the same place has another number in each
// variant's key, and its subtitle names it.
TEST(SetWarningsTest, TheTeachersPagesAreNamedWithoutTheirNumberWhenSaidOnceForSeveral) {
    SetWarnings warnings(ClassSet{1, {"Ана", "Боби"}});
    for (int v = 0; v < 2; ++v) {
        // The last page of each nine-page key: 9 for the first variant, 18 for the second. The raw
        // texts therefore differ, and they can be merged only once the number is set aside.
        const std::string page = std::to_string(9 + 9 * v);
        warnings.add(teacher(v),
                     {"Стр. " + page +
                          " („Решение: Глагол – упражнения (избор, текст)“, Ниво 1 (по-лесно)): "
                          "„усети“ няма празно място на страницата",
                      "Стр. " + page +
                          ": шрифтът няма знака „王“ (U+738B); на мястото му е "
                          "квадратче",
                      "Ключ: един ред не се побира"});
    }
    // Three forms are covered. A titled place loses its number and the outer parentheses but keeps
    // those inside the title, a bare page number goes entirely, and a text without a page stays
    // whole.
    EXPECT_EQ(warnings.lines(),
              (FitWarnings{"„Решение: Глагол – упражнения (избор, текст)“, Ниво 1 (по-лесно): "
                           "„усети“ няма празно място на страницата (в ключовете на 2 варианта)",
                           "шрифтът няма знака „王“ (U+738B); на мястото му е квадратче (в "
                           "ключовете на 2 варианта)",
                           "Ключ: един ред не се побира (в ключовете на 2 варианта)"}));
}

// The same text on a pupil's page and on the teacher's is two places.
TEST(SetWarningsTest, APupilsPageAndTheKeyAreKeptApart) {
    // All three texts are identical, so only the kind of part separates them. The pupils' two are
    // counted together, not as three, and the key's single one keeps its page number and its own
    // label.
    SetWarnings warnings(ClassSet{2, {}});
    warnings.add(pupil(0), {"Стр. 3: шрифтът няма знака „王“ (U+738B)"});
    warnings.add(pupil(1), {"Стр. 3: шрифтът няма знака „王“ (U+738B)"});
    warnings.add(teacher(0), {"Стр. 3: шрифтът няма знака „王“ (U+738B)"});
    EXPECT_EQ(warnings.lines(), (FitWarnings{"Стр. 3: шрифтът няма знака „王“ (U+738B) (в 2 "
                                             "варианта)",
                                             "Вариант 1, ключ: Стр. 3: шрифтът няма знака „王“ "
                                             "(U+738B)"}));
}

}  // namespace
}  // namespace kvilo
