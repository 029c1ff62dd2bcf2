/*
 * Turns doubles into PDF number text by way of whole thousandths, so the digits come from integer
 * arithmetic and the two entry points differ only in how they round.
 */
#include "pdf/pdf_number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace kvilo::pdf {

namespace {

inline constexpr std::int64_t THOUSANDTHS = 1000;

// The number is written into a buffer first and appended at once.
void append_thousandths(std::string& out, std::int64_t thousandths) {
    char text[32];
    char* end = text;
    // The sign is written apart because the whole part of -35 thousandths is 0 and would lose it.
    if (thousandths < 0) {
        *end++ = '-';
        thousandths = -thousandths;
    }
    end = std::to_chars(end, text + sizeof text, thousandths / THOUSANDTHS).ptr;
    int fraction = static_cast<int>(thousandths % THOUSANDTHS);
    if (fraction != 0) {
        *end++ = '.';
        // Stops once nothing is left, which drops trailing zeros: 12050 thousandths give "12.05".
        for (int unit = 100; fraction != 0; unit /= 10) {
            *end++ = static_cast<char>('0' + fraction / unit);
            fraction %= unit;
        }
    }
    out.append(text, end);
}

}  // namespace

void append_number(std::string& out, double value) {
    append_thousandths(out, std::llround(value * THOUSANDTHS));
}

void append_color_component(std::string& out, double component) {
    // 128/255 is about 501.96 thousandths and goes up to 502; 0.502 * 255 then truncates to 128
    // again. The small subtraction keeps rounding noise just above a whole thousandth from adding
    // one more.
    const double up = std::ceil(component * THOUSANDTHS - 1e-9);
    append_thousandths(out, static_cast<std::int64_t>(std::clamp(up, 0.0, 1000.0)));
}

}  // namespace kvilo::pdf
