// norm and the no-repeat picker on arbitrary values: a pick gives k items with distinct keys and
// marks them, or fails and leaves the used keys as they were.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>

#include "generator/errors.hpp"
#include "generator/norm.hpp"
#include "generator/picker.hpp"
#include "generator/random_source.hpp"

namespace {

constexpr std::size_t MAX_POOL = 24;

// Arrays nest at most three deep: at depth 3 the same choice gives an empty object, which bounds
// the recursion.
kvilo::Json consume_value(FuzzedDataProvider& data, int depth = 0) {
    switch (data.ConsumeIntegralInRange(0, 9)) {
        case 0:
            return data.ConsumeIntegral<std::int64_t>();
        case 1:
            return data.ConsumeFloatingPoint<double>();
        case 2:
            // NaN is not equal to itself, so items are compared below by their norm keys and not
            // by value.
            return std::numeric_limits<double>::quiet_NaN();
        case 3:
            return data.ConsumeBool();
        case 4:
            return nullptr;
        case 5:
            if (depth < 3) {
                return kvilo::Json::array({consume_value(data, depth + 1)});
            }
            return kvilo::Json::object();
        default:
            return data.ConsumeRandomLengthString(16);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    kvilo::RandomSource rng(data.ConsumeIntegral<std::int64_t>());
    kvilo::NoRepeatPicker picker;
    // One picker serves all the rounds, so keys used in one round narrow what the next can pick.
    for (int round = 0; round < 3 && data.remaining_bytes() > 0; ++round) {
        std::vector<kvilo::Json> pool(data.ConsumeIntegralInRange<std::size_t>(0, MAX_POOL));
        for (auto& item : pool)
            item = consume_value(data);
        // These marks may match items of the pool, which leaves fewer of them free to pick.
        for (auto marks = data.ConsumeIntegralInRange(0, 4); marks > 0; --marks) {
            picker.mark_used(consume_value(data));
        }
        // k is drawn independently of the pool's size, so failure is reached too: 5 items from a
        // pool of 3 cannot have distinct keys, and the pick must throw.
        const auto k = data.ConsumeIntegralInRange<std::size_t>(0, MAX_POOL);
        // auto makes this a copy, so a pick that marks keys and then fails shows up in the
        // comparison in the catch block.
        const auto used_before = picker.used();
        try {
            const auto chosen = picker.pick_unique(pool, k, rng);
            std::set<std::string> keys;
            for (const auto& item : chosen) {
                if (!picker.used().contains(kvilo::norm(item)))
                    __builtin_trap();
                keys.insert(kvilo::norm(item));
            }
            // Both sizes are needed: 4 items with one repeated key give a right chosen.size() but
            // only 3 keys.
            if (chosen.size() != k || keys.size() != k)
                __builtin_trap();
        } catch (const kvilo::GenerationError&) {
            if (picker.used() != used_before)
                __builtin_trap();
        }
    }
    return 0;
}
