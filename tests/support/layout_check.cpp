#include "support/layout_check.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace kvilo::testing {

namespace {

// Boxes that touch within this much do not count as overlapping (pt).
constexpr double TOLERANCE = 0.5;
constexpr double SMALLEST_SIZE = 8.0;
constexpr double LEFT_MARGIN = cm(2.0);
constexpr double RIGHT_MARGIN = cm(19.0);
// The header band's texts, the footer included, open every page.
constexpr std::size_t HEADER_TEXTS = 4;
// What lies inside a frame keeps this far above its bottom edge.
constexpr double FRAME_PADDING = cm(0.1);
// Nothing is drawn lower than the top of the footer's page number.
constexpr double FOOTER_TOP = cm(1.4);
// A continuation line stands at most this many font sizes below the line it continues.
constexpr double CONTINUATION_EM = 1.3;
constexpr double CONTINUATION_INDENT = cm(0.5);

const std::string ONE_LETTER_WORDS[] = {"в", "с", "к", "у", "и", "а", "о", "я",
                                        "В", "С", "К", "У", "И", "А", "О", "Я"};

// A stroked straight piece in the PDF's words' coordinates: points, y down from the top.
struct Segment {
    double x1, y1, x2, y2;  // x1 <= x2, y1 <= y2; horizontal or vertical
    std::size_t order;      // of the shape that drew it, to know what was painted over it
};

using Interval = std::pair<double, double>;

std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

std::string on_page(std::size_t page) {
    return "стр. " + std::to_string(page + 1) + ": ";
}

bool overlap(double a1, double a2, double b1, double b2) {
    return std::min(a2, b2) - std::max(a1, b1) > TOLERANCE;
}

// The edges of a shape as the eye sees them; a rounded frame's corners are left out.
std::vector<Segment> stroked_segments(const DrawnShape& s, std::size_t order) {
    const auto down = [](double y) { return PAGE_H - y; };
    if (s.shape == Shape::line) {
        return {{std::min(s.x, s.w), std::min(down(s.y), down(s.h)), std::max(s.x, s.w),
                 std::max(down(s.y), down(s.h)), order}};
    }
    const double r = s.radius;
    const double left = s.x, right = s.x + s.w;
    const double top = down(s.y + s.h), bottom = down(s.y);
    return {{left + r, top, right - r, top, order},
            {left + r, bottom, right - r, bottom, order},
            {left, top + r, left, bottom - r, order},
            {right, top + r, right, bottom - r, order}};
}

// The parts of [from, to] that no interval covers.
std::vector<Interval> uncovered(double from, double to, std::vector<Interval> covers) {
    std::sort(covers.begin(), covers.end());
    std::vector<Interval> open;
    for (const auto& [a, b] : covers) {
        if (a > from)
            open.emplace_back(from, std::min(a, to));
        from = std::max(from, b);
        if (from >= to)
            return open;
    }
    open.emplace_back(from, to);
    return open;
}

// What of a segment still shows after the filled shapes painted over it later.
std::vector<Segment> visible_parts(const Segment& seg, const std::vector<DrawnShape>& shapes) {
    const bool horizontal = seg.y1 == seg.y2;
    std::vector<Interval> covers;
    for (std::size_t i = seg.order + 1; i < shapes.size(); ++i) {
        const auto& f = shapes[i];
        if (!f.fill || f.shape == Shape::line)
            continue;
        const double top = PAGE_H - (f.y + f.h), bottom = PAGE_H - f.y;
        if (horizontal && top <= seg.y1 && seg.y1 <= bottom) {
            covers.emplace_back(f.x, f.x + f.w);
        } else if (!horizontal && f.x <= seg.x1 && seg.x1 <= f.x + f.w) {
            covers.emplace_back(top, bottom);
        }
    }
    std::vector<Segment> parts;
    const auto [from, to] = horizontal ? Interval{seg.x1, seg.x2} : Interval{seg.y1, seg.y2};
    for (const auto& [a, b] : uncovered(from, to, covers)) {
        parts.push_back(horizontal ? Segment{a, seg.y1, b, seg.y2, seg.order}
                                   : Segment{seg.x1, a, seg.x2, b, seg.order});
    }
    return parts;
}

bool crosses(const PdfWord& w, const Segment& s) {
    if (s.y1 == s.y2) {
        return w.y_min + TOLERANCE < s.y1 && s.y1 < w.y_max - TOLERANCE &&
               overlap(w.x_min, w.x_max, s.x1, s.x2);
    }
    return w.x_min + TOLERANCE < s.x1 && s.x1 < w.x_max - TOLERANCE &&
           overlap(w.y_min, w.y_max, s.y1, s.y2);
}

std::vector<DrawnShape> shapes_on(const RecordingCanvas& drawn, int page) {
    std::vector<DrawnShape> on;
    for (const auto& s : drawn.shapes) {
        if (s.page == page)
            on.push_back(s);
    }
    return on;
}

// A box in the words' coordinates: points, y down from the top.
struct Box {
    double left, top, right, bottom;
};

Box box_of(const DrawnShape& s) {
    return {s.x, PAGE_H - (s.y + s.h), s.x + s.w, PAGE_H - s.y};
}

bool holds_middle(const Box& frame, const Box& b) {
    const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    return frame.left < x && x < frame.right && frame.top < y && y < frame.bottom;
}

bool inside_with_padding(const Box& frame, const Box& b) {
    return b.left >= frame.left - TOLERANCE && b.right <= frame.right + TOLERANCE &&
           b.top >= frame.top - TOLERANCE && b.bottom <= frame.bottom - FRAME_PADDING + TOLERANCE;
}

// Every word and filled shape whose middle lies in a frame stays inside it.
void check_frames(const PdfPageWords& page, const std::vector<DrawnShape>& shapes, std::size_t p,
                  LayoutFaults& faults) {
    for (const auto& f : shapes) {
        if (f.shape != Shape::round_rect || !f.stroke)
            continue;
        const Box frame = box_of(f);
        for (const auto& w : page.words) {
            const Box b{w.x_min, w.y_min, w.x_max, w.y_max};
            if (holds_middle(frame, b) && !inside_with_padding(frame, b))
                faults.out_of_frame.push_back(on_page(p) + quoted(w.text) + " до ръба на рамка");
        }
        for (const auto& s : shapes) {
            if (!s.fill || s.shape == Shape::line)
                continue;
            const Box b = box_of(s);
            if (holds_middle(frame, b) && !inside_with_padding(frame, b))
                faults.out_of_frame.push_back(on_page(p) + "фигура до ръба на рамка");
        }
    }
    for (const auto& s : shapes) {
        const double lowest = s.shape == Shape::line ? std::min(s.y, s.h) : s.y;
        if (lowest < FOOTER_TOP)
            faults.off_margins.push_back(on_page(p) + "фигура под " + std::to_string(lowest));
    }
}

std::string last_word(const std::string& line) {
    const auto space = line.rfind(' ');
    return space == std::string::npos ? line : line.substr(space + 1);
}

// The next text goes on with `t` when it is drawn right after it, on the same page, in the same
// font and size, a little lower and no further right than a continuation's indent.
bool continues(const DrawnText& t, const DrawnText& next) {
    return next.page == t.page && next.state.font == t.state.font &&
           next.state.size == t.state.size && next.y < t.y &&
           t.y - next.y <= CONTINUATION_EM * t.state.size && next.x >= t.x - TOLERANCE &&
           next.x <= t.x + CONTINUATION_INDENT;
}

void check_line_ends(const RecordingCanvas& drawn, LayoutFaults& faults) {
    for (std::size_t i = 0; i + 1 < drawn.texts.size(); ++i) {
        const auto& t = drawn.texts[i];
        const auto word = last_word(t.text);
        if (std::find(std::begin(ONE_LETTER_WORDS), std::end(ONE_LETTER_WORDS), word) !=
                std::end(ONE_LETTER_WORDS) &&
            continues(t, drawn.texts[i + 1])) {
            faults.one_letter_ends.push_back(on_page(t.page) + quoted(t.text));
        }
    }
}

// A gap to write in: underscores, perhaps with the mark that follows it ("______,").
bool is_gap(std::string_view word) {
    while (!word.empty() && std::string_view(".,!?").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    return !word.empty() && word.find_first_not_of('_') == std::string_view::npos;
}

// On a solved copy an answer is written in its gap, over the gap's underscores and inside them.
bool written_in_gap(const PdfWord& a, const PdfWord& b) {
    const auto inside = [](const PdfWord& gap, const PdfWord& answer) {
        return is_gap(gap.text) && answer.x_min >= gap.x_min - TOLERANCE &&
               answer.x_max <= gap.x_max + TOLERANCE;
    };
    return inside(a, b) || inside(b, a);
}

// A solved copy says so in its header band.
bool is_solved_page(const RecordingCanvas& drawn, int page) {
    const auto texts = drawn.texts_on(page);
    return std::any_of(
        texts.begin(),
        texts.begin() + static_cast<std::ptrdiff_t>(std::min(HEADER_TEXTS, texts.size())),
        [](const DrawnText& t) { return t.text.starts_with("Решение"); });
}

void check_page(const PdfPageWords& page, const std::vector<DrawnShape>& shapes, std::size_t p,
                bool solved, LayoutFaults& faults) {
    const auto& words = page.words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& a = words[i];
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const auto& b = words[j];
            if (solved && written_in_gap(a, b))
                continue;
            if (overlap(a.x_min, a.x_max, b.x_min, b.x_max) &&
                overlap(a.y_min, a.y_max, b.y_min, b.y_max)) {
                faults.text_over_text.push_back(on_page(p) + quoted(a.text) + " върху " +
                                                quoted(b.text));
            }
        }
        if (a.x_min < LEFT_MARGIN - TOLERANCE || a.x_max > RIGHT_MARGIN + TOLERANCE ||
            a.y_min < 0 || a.y_max > page.height) {
            faults.off_margins.push_back(on_page(p) + quoted(a.text));
        }
    }
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        if (!shapes[k].stroke)
            continue;
        for (const auto& edge : stroked_segments(shapes[k], k)) {
            for (const auto& part : visible_parts(edge, shapes)) {
                for (const auto& w : words) {
                    if (crosses(w, part)) {
                        faults.text_over_line.push_back(on_page(p) + quoted(w.text) +
                                                        " върху линия");
                    }
                }
            }
        }
    }
}

}  // namespace

std::size_t LayoutFaults::count() const {
    return text_over_text.size() + text_over_line.size() + off_margins.size() + too_small.size() +
           out_of_frame.size() + one_letter_ends.size();
}

std::string LayoutFaults::listing() const {
    std::string text;
    for (const auto* list : {&text_over_text, &text_over_line, &off_margins, &too_small,
                             &out_of_frame, &one_letter_ends}) {
        for (const auto& fault : *list)
            text += fault + "\n";
    }
    return text;
}

LayoutFaults layout_faults(const std::vector<PdfPageWords>& pdf, const RecordingCanvas& drawn) {
    LayoutFaults faults;
    for (std::size_t p = 0; p < pdf.size(); ++p) {
        const auto shapes = shapes_on(drawn, static_cast<int>(p));
        check_page(pdf[p], shapes, p, is_solved_page(drawn, static_cast<int>(p)), faults);
        check_frames(pdf[p], shapes, p, faults);
    }
    check_line_ends(drawn, faults);
    for (const auto& t : drawn.texts) {
        if (!t.text.empty() && t.state.size < SMALLEST_SIZE) {
            faults.too_small.push_back(on_page(t.page) + quoted(t.text) + " с " +
                                       std::to_string(t.state.size) + " pt");
        }
    }
    return faults;
}

std::string drawn_key_text(const RecordingCanvas& drawn, int first_key_page) {
    std::string joined;
    for (int p = first_key_page; p < drawn.page; ++p) {
        const auto texts = drawn.texts_on(p);
        for (std::size_t i = HEADER_TEXTS; i < texts.size(); ++i) {
            joined += (joined.empty() ? "" : " ") + texts[i].text;
        }
    }
    return joined;
}

}  // namespace kvilo::testing
