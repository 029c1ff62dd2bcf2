#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace kvilo {

// The one random source of a generation. mt19937_64 is fully specified by the standard, and the
// bounded integers, samples and shuffles are our own, so a seed gives the same worksheet with
// every compiler, standard library and operating system.
class RandomSource {
  public:
    explicit RandomSource(std::int64_t seed);

    // A uniform integer in [0, n); n must be positive.
    std::uint64_t below(std::uint64_t n);

    // k distinct positions of [0, n) as an ordered selection: every ordered choice equally likely.
    std::vector<std::size_t> sample_positions(std::size_t n, std::size_t k);

    // A uniform random permutation, in place.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

  private:
    std::mt19937_64 engine_;
};

// A shuffle that never leaves the items in the order given, unless they are all alike. One that
// does is drawn again, and again, from a copy of `rng` as the shuffle left it: `rng` goes on as
// after any one shuffle, so the draws after it are those they would be had it come out mixed.
template <class T>
void shuffle_out_of_order(std::vector<T>& items, RandomSource& rng) {
    const std::vector<T> given = items;
    rng.shuffle(items);
    if (items != given ||
        std::adjacent_find(items.begin(), items.end(), std::not_equal_to<>()) == items.end()) {
        return;
    }
    RandomSource again = rng;
    while (items == given) {
        again.shuffle(items);
    }
}

}  // namespace kvilo
