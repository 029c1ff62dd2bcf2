/*
 * Holds a colour as three bytes and reads it from a "#RRGGBB" literal while compiling. rgb checks
 * the length and the "#", then has each pair of digits turned into one byte.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace kvilo {

// An sRGB colour, written in the code as "#RRGGBB" and parsed at compile time.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(Color, Color) = default;
};

namespace detail {

constexpr std::uint8_t hex_digit(char ch) {
    if (ch >= '0' && ch <= '9')
        return static_cast<std::uint8_t>(ch - '0');
    if (ch >= 'A' && ch <= 'F')
        return static_cast<std::uint8_t>(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f')
        return static_cast<std::uint8_t>(ch - 'a' + 10);
    // rgb runs only at compile time, so reaching this throw stops the build rather than the
    // program.
    throw std::invalid_argument("not a hexadecimal digit");
}

constexpr std::uint8_t hex_byte(std::string_view two) {
    // "6B" gives 6 * 16 + 11 = 107.
    return static_cast<std::uint8_t>(hex_digit(two[0]) * 16 + hex_digit(two[1]));
}

}  // namespace detail

consteval Color rgb(std::string_view hex) {
    if (hex.size() != 7 || hex[0] != '#') {
        throw std::invalid_argument("colour must be #RRGGBB");
    }
    return {detail::hex_byte(hex.substr(1, 2)), detail::hex_byte(hex.substr(3, 2)),
            detail::hex_byte(hex.substr(5, 2))};
}

inline constexpr Color BLACK = rgb("#000000");

}  // namespace kvilo
