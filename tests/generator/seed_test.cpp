/*
 * Feeds parse_seed a table of texts and compares each result with an exact 64-bit value or
 * nullopt, so refused input is an empty result rather than a guess.
 */
#include "generator/seed.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kvilo {
namespace {

TEST(Seed, IsADecimalIntegerWithAnOptionalSign) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> seed;
    };
    // Both 64-bit limits parse; one past the upper limit gives nullopt instead of wrapping.
    for (const auto& c :
         {Case{"42", 42}, Case{"+7", 7}, Case{"-3", -3}, Case{"0", 0},
          Case{"9223372036854775807", INT64_MAX}, Case{"-9223372036854775808", INT64_MIN},
          Case{"9223372036854775808", std::nullopt}, Case{"", std::nullopt},
          Case{"+", std::nullopt}, Case{"+-1", std::nullopt}, Case{" 7", std::nullopt},
          Case{"7 ", std::nullopt}, Case{"0x10", std::nullopt}}) {
        EXPECT_EQ(parse_seed(c.text), c.seed) << c.text;
    }
}

}  // namespace
}  // namespace kvilo
