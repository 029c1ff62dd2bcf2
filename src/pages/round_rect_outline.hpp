#pragma once

namespace kvilo {

// The outline of a rounded rectangle with its lower-left corner at (x, y), traced on `path`
// (move_to, line_to, curve_to, close): the four sides, each corner a quarter circle drawn as one
// cubic Bézier. Every canvas traces the same curve, so a corner on screen is the corner printed.
template <class Path>
void trace_round_rect(Path& path, double x, double y, double w, double h, double radius) {
    // The control points sit this share of the radius from the ends, along the tangents.
    constexpr double QUARTER_ARC = 0.5522847498307936;
    const double k = QUARTER_ARC * radius;
    const double left = x, right = x + w, bottom = y, top = y + h;
    path.move_to(left + radius, bottom);
    path.line_to(right - radius, bottom);
    path.curve_to(right - radius + k, bottom, right, bottom + radius - k, right, bottom + radius);
    path.line_to(right, top - radius);
    path.curve_to(right, top - radius + k, right - radius + k, top, right - radius, top);
    path.line_to(left + radius, top);
    path.curve_to(left + radius - k, top, left, top - radius + k, left, top - radius);
    path.line_to(left, bottom + radius);
    path.curve_to(left, bottom + radius - k, left + radius - k, bottom, left + radius, bottom);
    path.close();
}

}  // namespace kvilo
