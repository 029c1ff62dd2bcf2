/*
 * Turns drawing calls into values and values back into drawing calls. Each drawing method appends
 * one Op to the current page, and show_page() closes that page, either storing it or handing it to
 * the callback. Replaying visits the stored Ops in order and makes the matching call on another
 * canvas. State calls such as fonts and colours are kept among the drawing calls, so their order
 * matters: each one governs what follows it.
 */
#include "pages/recorded_canvas.hpp"

#include <type_traits>
#include <utility>

namespace kvilo {

// The name is copied into a string, as are the texts below, because the recording is replayed
// after the caller's view may be gone.
void RecordedCanvas::set_font(std::string_view name, double size) {
    current_.emplace_back(SetFont{std::string(name), size});
}

void RecordedCanvas::set_fill_color(Color color) {
    current_.emplace_back(SetFillColor{color});
}

void RecordedCanvas::set_stroke_color(Color color) {
    current_.emplace_back(SetStrokeColor{color});
}

void RecordedCanvas::set_line_width(double width) {
    current_.emplace_back(SetLineWidth{width});
}

void RecordedCanvas::draw_string(double x, double y, std::string_view text) {
    current_.emplace_back(Text{Align::left, x, y, std::string(text)});
}

void RecordedCanvas::draw_right_string(double x, double y, std::string_view text) {
    current_.emplace_back(Text{Align::right, x, y, std::string(text)});
}

void RecordedCanvas::draw_centred_string(double x, double y, std::string_view text) {
    current_.emplace_back(Text{Align::centre, x, y, std::string(text)});
}

void RecordedCanvas::rect(double x, double y, double w, double h, bool stroke, bool fill) {
    current_.emplace_back(Rect{x, y, w, h, stroke, fill});
}

void RecordedCanvas::round_rect(double x, double y, double w, double h, double radius, bool stroke,
                                bool fill) {
    current_.emplace_back(RoundRect{x, y, w, h, radius, stroke, fill});
}

void RecordedCanvas::line(double x1, double y1, double x2, double y2) {
    current_.emplace_back(Line{x1, y1, x2, y2});
}

void RecordedCanvas::show_page() {
    if (page_ended_) {
        // The exchange empties current_ before the callback runs, so the next page starts clean,
        // and pages_ stays empty in this mode.
        page_ended_(std::exchange(current_, {}));
        return;
    }
    pages_.push_back(std::move(current_));
    // A moved-from vector has no specified content, so it is cleared before the next page is
    // recorded into it.
    current_.clear();
}

// Only positions move; sizes, radii and line widths stay as recorded. With dy = -200, a text
// recorded at y = 700 is drawn at 500. The page holds just the state calls made while it was
// current, so a font set on an earlier page must already be set on the target.
void replay_page(const RecordedCanvas::Page& page, PdfCanvas& target, double dx, double dy) {
    using R = RecordedCanvas;
    for (const auto& op : page) {
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                // The branches must be `if constexpr`: the lambda is compiled once for each Op
                // type, and each type has only its own members.
                if constexpr (std::is_same_v<T, R::SetFont>) {
                    target.set_font(o.name, o.size);
                } else if constexpr (std::is_same_v<T, R::SetFillColor>) {
                    target.set_fill_color(o.color);
                } else if constexpr (std::is_same_v<T, R::SetStrokeColor>) {
                    target.set_stroke_color(o.color);
                } else if constexpr (std::is_same_v<T, R::SetLineWidth>) {
                    target.set_line_width(o.width);
                } else if constexpr (std::is_same_v<T, R::Text>) {
                    switch (o.align) {
                        case R::Align::left:
                            target.draw_string(o.x + dx, o.y + dy, o.text);
                            break;
                        case R::Align::right:
                            target.draw_right_string(o.x + dx, o.y + dy, o.text);
                            break;
                        case R::Align::centre:
                            target.draw_centred_string(o.x + dx, o.y + dy, o.text);
                            break;
                    }
                } else if constexpr (std::is_same_v<T, R::Rect>) {
                    target.rect(o.x + dx, o.y + dy, o.w, o.h, o.stroke, o.fill);
                } else if constexpr (std::is_same_v<T, R::RoundRect>) {
                    target.round_rect(o.x + dx, o.y + dy, o.w, o.h, o.radius, o.stroke, o.fill);
                } else {
                    // Line is the one type left. Both ends move, so its length and slope are kept.
                    target.line(o.x1 + dx, o.y1 + dy, o.x2 + dx, o.y2 + dy);
                }
            },
            op);
    }
}

// A recording that handed its pages to a callback has none here, so at most the save is passed on.
void replay(const RecordedCanvas& recording, PdfCanvas& target) {
    for (const auto& page : recording.pages()) {
        replay_page(page, target);
        target.show_page();
    }
    if (recording.saved()) {
        target.save();
    }
}

}  // namespace kvilo
