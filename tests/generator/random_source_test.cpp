#include "generator/random_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace kvilo {
namespace {

// These draws are part of what a seed means: a teacher who shares seed 42 expects the same
// worksheet on every machine. A change here changes every worksheet ever made.
TEST(RandomSource, DrawsArePinnedForASeed) {
    RandomSource rng(42);
    EXPECT_EQ(rng.sample_positions(16, 12),
              (std::vector<std::size_t>{6, 15, 14, 9, 3, 4, 12, 13, 2, 0, 11, 7}));
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
    rng.shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{7, 1, 5, 4, 2, 6, 3, 0}));
    EXPECT_EQ(rng.below(1000000007), 91519445u);
}

// The engine under the draws is the one the C++ standard pins: its 10000th output from the
// default seed is fixed by the standard itself.
TEST(RandomSource, EngineIsTheStandardMersenneTwister) {
    std::mt19937_64 engine;
    engine.discard(9999);
    EXPECT_EQ(engine(), 9981545732273789042ull);
}

TEST(RandomSource, NegativeSeedsAreDistinctSeeds) {
    RandomSource minus(-1), plus(1);
    EXPECT_NE(minus.sample_positions(100, 5), plus.sample_positions(100, 5));
}

TEST(RandomSource, SameSeedSameDraws) {
    RandomSource a(7), b(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.sample_positions(9, 4), b.sample_positions(9, 4));
    }
}

TEST(RandomSource, SampleGivesDistinctPositionsInRange) {
    RandomSource rng(3);
    for (std::size_t n = 0; n < 30; ++n) {
        for (std::size_t k = 0; k <= n; k += 3) {
            auto s = rng.sample_positions(n, k);
            ASSERT_EQ(s.size(), k);
            std::sort(s.begin(), s.end());
            EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end());
            EXPECT_TRUE(s.empty() || s.back() < n);
        }
    }
    EXPECT_THROW(rng.sample_positions(3, 4), std::invalid_argument);
}

// Every ordered selection of 2 out of 4 (12 of them) and every permutation of 4 (24) should
// come up about equally often; a biased bounded integer or an off-by-one in the swap shows here.
TEST(RandomSource, OrderedSelectionsAndPermutationsAreUniform) {
    RandomSource rng(2024);
    constexpr int DRAWS = 120000;
    std::map<std::vector<std::size_t>, int> selections;
    std::map<std::vector<int>, int> permutations;
    for (int i = 0; i < DRAWS; ++i) {
        ++selections[rng.sample_positions(4, 2)];
        std::vector<int> items{0, 1, 2, 3};
        rng.shuffle(items);
        ++permutations[items];
    }
    ASSERT_EQ(selections.size(), 12u);
    ASSERT_EQ(permutations.size(), 24u);
    for (const auto& [selection, count] : selections) {
        EXPECT_NEAR(count, DRAWS / 12, DRAWS / 12 * 0.05);
    }
    for (const auto& [permutation, count] : permutations) {
        EXPECT_NEAR(count, DRAWS / 24, DRAWS / 24 * 0.07);
    }
}

TEST(RandomSource, BoundedIntegersStayInRange) {
    RandomSource rng(11);
    EXPECT_EQ(rng.below(1), 0u);
    const std::uint64_t huge = (std::uint64_t{1} << 63) + 12345;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(rng.below(3), 3u);
        EXPECT_LT(rng.below(huge), huge);
    }
}

// A shuffle that leaves the items as given is drawn again on a copy: the items never come back in
// their order, and the source goes on exactly as after one plain shuffle, so whatever is drawn
// after it is what it would have been.
TEST(ShuffleOutOfOrder, NeverTheGivenOrderAndTheSourceGoesOnAsAfterOneShuffle) {
    int drawn_again = 0;
    for (std::int64_t seed = 0; seed < 200; ++seed) {
        for (const std::vector<std::string>& given :
             {std::vector<std::string>{"Вали", "сняг ."}, {"а", "б", "а"}, {"x", "y", "z", "w"}}) {
            RandomSource rng(seed);
            RandomSource plain(seed);
            auto items = given;
            shuffle_out_of_order(items, rng);
            auto once = given;
            plain.shuffle(once);
            drawn_again += once == given ? 1 : 0;
            EXPECT_NE(items, given) << seed;
            EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), given.begin()));
            if (once != given) {
                EXPECT_EQ(items, once) << "a mixed shuffle is kept as it came, seed " << seed;
            }
            EXPECT_EQ(rng.below(1u << 30), plain.below(1u << 30)) << seed;

            RandomSource again(seed);
            auto repeated = given;
            shuffle_out_of_order(repeated, again);
            EXPECT_EQ(repeated, items) << seed;
        }
    }
    // About half the two-part lists came out in order, a sixth of the others.
    EXPECT_GT(drawn_again, 100);
}

TEST(ShuffleOutOfOrder, ItemsAllAlikeStayAsTheyAre) {
    for (const std::vector<std::string>& given :
         {std::vector<std::string>{}, std::vector<std::string>{"сам"},
          std::vector<std::string>{"ха", "ха", "ха"}}) {
        RandomSource rng(5);
        RandomSource plain(5);
        auto items = given;
        shuffle_out_of_order(items, rng);
        auto once = given;
        plain.shuffle(once);
        EXPECT_EQ(items, given);
        EXPECT_EQ(rng.below(1u << 30), plain.below(1u << 30));
    }
}

}  // namespace
}  // namespace kvilo
