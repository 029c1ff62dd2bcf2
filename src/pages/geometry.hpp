#pragma once

namespace kvilo {

inline constexpr double POINTS_PER_CM = 72.0 / 2.54;

// Lengths on the page are thought of in centimetres; the canvas takes points.
constexpr double cm(double centimetres) {
    return centimetres * POINTS_PER_CM;
}

// A4 portrait, origin at the bottom-left corner, y upward.
inline constexpr double PAGE_W = cm(21.0);
inline constexpr double PAGE_H = cm(29.7);
inline constexpr double MARGIN = cm(2.0);

}  // namespace kvilo
