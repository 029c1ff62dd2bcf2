/*
 * Turns the text of the seed entry into a number and falls back to DEFAULT_SEED instead of
 * reporting bad input. " +7 " gives 7, while "4.2" and an empty text give the default.
 */
#include "app/seed_text.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "generator/build_pdf.hpp"
#include "template/unicode_text.hpp"

namespace kvilo {

namespace {

bool is_ascii_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

std::int64_t seed_from_text(const QString& text) {
    const std::string utf8 = text.toStdString();
    std::string_view digits = trim_unicode_white_space(utf8);
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        // Removes one sign only, so "+-5" fails the digit check below.
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::ranges::all_of(digits, is_ascii_digit)) {
        return DEFAULT_SEED;
    }
    // The sign goes back on before the conversion so that the most negative value still fits.
    const std::string number = (negative ? "-" : "") + std::string(digits);
    std::int64_t seed = 0;
    const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), seed);
    // Digits that do not fit in 64 bits make from_chars report a fault, which also gives the
    // default.
    return fault == std::errc() ? seed : DEFAULT_SEED;
}

}  // namespace kvilo
