#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "generator/errors.hpp"
#include "generator/norm.hpp"
#include "generator/random_source.hpp"

namespace kvilo {

inline constexpr std::string_view TOO_FEW_WORDS_MESSAGE =
    "Недостатъчно думи за задача. Увеличи банката/шаблона.";

// Remembers the keys used in one generation and draws items whose keys are still free.
class NoRepeatPicker {
  public:
    void mark_used(const Json& word) { used_.insert(norm(word)); }

    template <class... Words>
    void mark_used(const Words&... words) {
        (mark_used(Json(words)), ...);
    }

    // k items of the pool with pairwise different keys, in random order; their keys become used.
    // Free items are preferred when there are at least k of them; otherwise the whole pool is the
    // base. One draw from `rng` on success, none on failure, and `used` unchanged on failure.
    // `where` names the pool and its level in the failure's message: "match_pool, ниво 1".
    template <class Item, class KeyFn>
    std::vector<Item> pick_unique(const std::vector<Item>& pool, std::size_t k, KeyFn key,
                                  RandomSource& rng, std::string_view where = {});

    template <class Item>
    std::vector<Item> pick_unique(const std::vector<Item>& pool, std::size_t k, RandomSource& rng) {
        return pick_unique(
            pool, k, [](const Item& item) -> const Item& { return item; }, rng);
    }

    const std::set<std::string>& used() const { return used_; }

  private:
    std::set<std::string> used_;
};

template <class Item, class KeyFn>
std::vector<Item> NoRepeatPicker::pick_unique(const std::vector<Item>& pool, std::size_t k,
                                              KeyFn key, RandomSource& rng,
                                              std::string_view where) {
    std::vector<std::string> keys;
    keys.reserve(pool.size());
    for (const auto& item : pool) {
        keys.push_back(norm(key(item)));
    }

    std::vector<std::size_t> base;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (!used_.contains(keys[i])) {
            base.push_back(i);
        }
    }
    if (base.size() < k) {
        base.resize(pool.size());
        for (std::size_t i = 0; i < pool.size(); ++i) {
            base[i] = i;
        }
    }

    // The first item of each key stands for it.
    std::vector<std::size_t> distinct;
    std::set<std::string_view> seen;
    for (const auto i : base) {
        if (seen.insert(keys[i]).second) {
            distinct.push_back(i);
        }
    }
    if (distinct.size() < k) {
        throw GenerationError(std::string(TOO_FEW_WORDS_MESSAGE) +
                              (where.empty() ? "" : " (" + std::string(where) + ")"));
    }

    std::vector<Item> chosen;
    chosen.reserve(k);
    for (const auto position : rng.sample_positions(distinct.size(), k)) {
        chosen.push_back(pool[distinct[position]]);
        used_.insert(keys[distinct[position]]);
    }
    return chosen;
}

}  // namespace kvilo
