/*
 * Checks the text that append_number and append_color_component add to a string. The first must
 * give short, rounded decimals; the second must give text that still yields the same byte after a
 * reader truncates.
 */
#include "pdf/pdf_number.hpp"

#include <gtest/gtest.h>

namespace kvilo::pdf {
namespace {

TEST(PdfNumber, WritesAtMostThreeDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{3, "3"}, Case{-3, "-3"}, Case{12.5, "12.5"},
                          Case{595.2755905511812, "595.276"}, Case{-0.035, "-0.035"},
                          Case{0.0004, "0"}, Case{-0.0004, "0"}, Case{0.0005, "0.001"},
                          Case{99.9996, "100"}, Case{1e9, "1000000000"}, Case{2.05, "2.05"}}) {
        // The leading x proves that append_number adds to the string and leaves what it already
        // holds.
        std::string out = "x";
        append_number(out, c.value);
        EXPECT_EQ(out, std::string("x") + c.text) << c.value;
    }
}

// Readers that keep 8 bits truncate component × 255; each byte must come back as itself.
TEST(PdfNumber, ColourComponentsSurviveTruncationToEightBits) {
    for (int byte = 0; byte <= 255; ++byte) {
        std::string out;
        append_color_component(out, byte / 255.0);
        // Rounding to the nearest third decimal would not pass: 32 / 255 is 0.12549, and 0.125 *
        // 255 = 31.875 truncates to 31, while 0.126 gives 32.13 and so 32.
        EXPECT_EQ(static_cast<int>(std::stod(out) * 255), byte) << out;
        EXPECT_LE(out.size(), 5u) << out;
    }
}

}  // namespace
}  // namespace kvilo::pdf
