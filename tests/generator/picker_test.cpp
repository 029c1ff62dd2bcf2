/*
 * Exercises the random draw that avoids repeating words across tasks. The picker remembers the
 * normalised keys of used items, prefers items whose key is free, and falls back to the whole pool
 * when too few are free. Drawn items must differ in key, and a pick that cannot meet this throws
 * without marking or drawing anything. Tests that depend on chance run over many seeds with a new
 * picker each time, so no marks leak between rounds.
 */
#include "generator/picker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace kvilo {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

std::vector<Json> words(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

// Only GenerationError is turned into text; another exception would escape and fail the calling
// test. "(picked)" stands for a pick that unexpectedly succeeded.
std::string message_of_failed_pick(NoRepeatPicker& picker, const std::vector<Json>& pool,
                                   std::size_t k, RandomSource& rng) {
    try {
        picker.pick_unique(pool, k, rng);
    } catch (const GenerationError& e) {
        return e.what();
    }
    return "(picked)";
}

TEST(Picker, PoolOfExactlyKIsDrawnWholeWhateverWasUsed) {
    const auto pool = words({"книга", "лист", "стол", "дете"});
    std::set<std::vector<Json>> orders;
    for (int seed = 0; seed < 200; ++seed) {
        NoRepeatPicker picker;
        picker.mark_used(Json("лист"));
        // "КНИГА" has the same key as "книга", so even seeds leave two free items and odd seeds
        // three. Both are fewer than four, so the whole pool is drawn.
        if (seed % 2 == 0) {
            picker.mark_used(Json("КНИГА"));
        }
        RandomSource rng(seed);
        const auto chosen = picker.pick_unique(pool, 4, rng);
        EXPECT_THAT(chosen, UnorderedElementsAreArray(pool));
        orders.insert(chosen);
    }
    // Four items have 4! = 24 orders, and 200 seeds are expected to reach them all.
    EXPECT_EQ(orders.size(), 24u) << "every order should come up";
}

// Two of six items are used, which leaves exactly the four wanted, so the result is fixed apart
// from its order.
TEST(Picker, FreeItemsArePreferredWhenThereAreEnough) {
    const auto pool = words({"а", "б", "в", "г", "д", "е"});
    for (int seed = 0; seed < 100; ++seed) {
        NoRepeatPicker picker;
        picker.mark_used(Json("б"));
        picker.mark_used(Json("д"));
        RandomSource rng(seed);
        const auto chosen = picker.pick_unique(pool, 4, rng);
        EXPECT_THAT(chosen, UnorderedElementsAreArray(words({"а", "в", "г", "е"})));
    }
}

TEST(Picker, WithTooFewFreeItemsTheWholePoolIsTheBaseWithoutPreference) {
    const auto pool = words({"а", "б", "в", "г", "д"});
    // A draw of four from five leaves out one word; the set gathers those words over the seeds.
    std::set<Json> left_out;
    for (int seed = 0; seed < 300; ++seed) {
        NoRepeatPicker picker;
        picker.mark_used(Json("а"));
        picker.mark_used(Json("б"));  // three free items for k = 4
        RandomSource rng(seed);
        const auto chosen = picker.pick_unique(pool, 4, rng);
        for (const auto& w : pool) {
            if (std::find(chosen.begin(), chosen.end(), w) == chosen.end()) {
                left_out.insert(w);
            }
        }
    }
    // Used words can reappear, and any free one may be left out.
    EXPECT_EQ(left_out, (std::set<Json>{"а", "б", "в", "г", "д"}));
}

TEST(Picker, EnoughCandidatesButTooFewDistinctKeysFails) {
    // With "дете" used, four candidates are free, enough by count, but "Книга" and "книга" share a
    // key and leave three. The pick fails although the whole pool has four distinct keys: the
    // fallback depends on the count of candidates, not of keys.
    const auto pool = words({"Книга", "книга", "лист", "стол", "дете"});
    NoRepeatPicker picker;
    picker.mark_used(Json("дете"));
    RandomSource rng(1);
    // A twin with the same seed: if both give the same next number, the failed pick took none from
    // rng.
    RandomSource untouched(1);
    EXPECT_EQ(message_of_failed_pick(picker, pool, 4, rng),
              "Недостатъчно думи за задача. Увеличи банката/шаблона.");
    EXPECT_EQ(picker.used(), (std::set<std::string>{"дете"}));
    EXPECT_EQ(rng.below(1u << 30), untouched.below(1u << 30)) << "a failed pick draws nothing";
}

TEST(Picker, PoolOfKWithTwoAlikeFailsAndMarksNothing) {
    NoRepeatPicker picker;
    RandomSource rng(5);
    // "смее се" and "Смее-се" both become "смеесе", so four items offer three keys.
    EXPECT_EQ(message_of_failed_pick(picker, words({"смее се", "Смее-се", "лист", "стол"}), 4, rng),
              "Недостатъчно думи за задача. Увеличи банката/шаблона.");
    EXPECT_TRUE(picker.used().empty());
}

TEST(Picker, OnlyTheFirstOfTwoAlikeCanBeDrawn) {
    const auto pool = words({"Роза", "роза!", "лале"});
    for (int seed = 0; seed < 50; ++seed) {
        NoRepeatPicker picker;
        RandomSource rng(seed);
        EXPECT_THAT(picker.pick_unique(pool, 2, rng),
                    UnorderedElementsAreArray(words({"Роза", "лале"})));
    }
}

TEST(Picker, MarksTheKeysOfTheChosenItems) {
    NoRepeatPicker picker;
    RandomSource rng(9);
    const std::vector<Json> pool{Json::array({"Книга", "noun"}), Json::array({"Лист", "noun"})};
    // The function tells the picker which part of an item is the word. Without it the key would
    // cover the whole pair, "noun" included.
    picker.pick_unique(
        pool, 2, [](const Json& item) -> const Json& { return item[0]; }, rng);
    EXPECT_EQ(picker.used(), (std::set<std::string>{"книга", "лист"}));
}

TEST(Picker, WordsThatNormaliseToNothingShareOneKey) {
    NoRepeatPicker picker;
    picker.mark_used(Json("..."));
    RandomSource rng(2);
    // "!" and "—" share the empty key with the used "...": only "а" and "б" are free.
    const auto chosen = picker.pick_unique(words({"!", "а", "—", "б"}), 2, rng);
    EXPECT_THAT(chosen, UnorderedElementsAreArray(words({"а", "б"})));
}

TEST(Picker, WordsThatDifferInADigitAreDifferent) {
    NoRepeatPicker picker;
    picker.mark_used(Json("клас1"));
    RandomSource rng(4);
    // Digits stay in the key, so marking "клас1" leaves "клас2" free.
    EXPECT_THAT(picker.pick_unique(words({"клас1", "клас2"}), 1, rng), ElementsAre("клас2"));
}

}  // namespace
}  // namespace kvilo
