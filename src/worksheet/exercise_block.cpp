/*
 * Records an exercise page as a list of canvas calls, cuts the list into frame, content and foot,
 * and replays the pieces at another height. The frame is found by counting the calls of a frame
 * drawn alone, so a page must begin with exactly those calls. Cutting it off also loses the font,
 * colours and line width it set, so these are condensed into a start state that is replayed and
 * measured before the content. The measured extents decide where the foot begins and how far a
 * block reaches.
 */
#include "worksheet/exercise_block.hpp"

#include <algorithm>
#include <span>
#include <type_traits>

#include "pages/classroom.hpp"
#include "pages/frame.hpp"
#include "pages/solved_page.hpp"
#include "pdf/font_registry.hpp"

namespace kvilo {

namespace {

using R = RecordedCanvas;

// Every exercise page opens with its frame, whose calls do not depend on the texts in it.
std::size_t frame_calls(const Fonts& fonts, std::string_view level_label) {
    RecordedCanvas frame;
    draw_header(frame, fonts.reg, fonts.bold, WORKSHEET_TITLE, "", level_label, 1, 1);
    frame.show_page();
    return frame.pages().front().size();
}

// The font, colours and line width in force after `ops` on a page that started afresh, as calls.
RecordedCanvas::Page state_after(std::span<const RecordedCanvas::Op> ops) {
    // A PDF page starts with black colours and line width 1 but no font, so only the font can be
    // missing from the result.
    std::optional<R::SetFont> font;
    R::SetFillColor fill{BLACK};
    R::SetStrokeColor stroke{BLACK};
    R::SetLineWidth width{1};
    for (const auto& op : ops) {
        if (const auto* f = std::get_if<R::SetFont>(&op)) {
            font = *f;
        } else if (const auto* c = std::get_if<R::SetFillColor>(&op)) {
            fill = *c;
        } else if (const auto* s = std::get_if<R::SetStrokeColor>(&op)) {
            stroke = *s;
        } else if (const auto* w = std::get_if<R::SetLineWidth>(&op)) {
            width = *w;
        }
    }
    RecordedCanvas::Page state;
    if (font) {
        state.emplace_back(*font);
    }
    // Written even when unchanged, because the canvas may still carry the colours and width of
    // another block.
    state.emplace_back(fill);
    state.emplace_back(stroke);
    state.emplace_back(width);
    return state;
}

// Where the foot of `content` begins: its last calls, when every mark among them reaches into
// the footer's room and everything before them stays above it; else its end.
std::size_t foot_start(const std::vector<std::optional<Extent>>& marks) {
    // Calls without a mark join the foot, so it keeps its own font and colour changes. Were
    // CONTENT_BOTTOM 50, bottoms of 300, none, 20 would give start 1.
    std::size_t start = marks.size();
    while (start > 0 && (!marks[start - 1] || marks[start - 1]->bottom < CONTENT_BOTTOM)) {
        --start;
    }
    // An earlier mark that also reaches below the limit cancels the split: with bottoms 20, 300,
    // 10 everything stays content. So does a page with nothing drawn above.
    const auto above = joined(std::span(marks).first(start));
    const auto below = joined(std::span(marks).subspan(start));
    return above && below && above->bottom >= CONTENT_BOTTOM ? start : marks.size();
}

}  // namespace

ExerciseBlock record_exercise(const Fonts& fonts, const Json& questions, const PlannedPage& page,
                              int pn, RandomSource& rng, const PageOptions& options,
                              FitWarnings* warnings) {
    RecordedCanvas own_page;
    render_planned_page({own_page, fonts, questions, rng, warnings, options}, page, pn, pn);
    own_page.show_page();
    const auto& ops = own_page.pages().front();
    // The minimum keeps the iterators below inside the page if it holds fewer calls than the
    // frame.
    const auto frame =
        static_cast<std::ptrdiff_t>(std::min(frame_calls(fonts, page.lvl_label), ops.size()));

    ExerciseBlock block;
    block.level_label = page.lvl_label;
    block.start_state = state_after(std::span(ops).first(frame));
    const RecordedCanvas::Page drawing(ops.begin() + frame, ops.end());
    // Measured from the start state, as text drawn before the content's first font change uses the
    // frame's font and would otherwise count as no mark.
    const auto marks = mark_extents(block.start_state, drawing);
    const auto foot = static_cast<std::ptrdiff_t>(foot_start(marks));
    block.content.assign(drawing.begin(), drawing.begin() + foot);
    block.foot.assign(drawing.begin() + foot, drawing.end());
    block.extent = joined(std::span(marks).first(foot));
    block.foot_extent = joined(std::span(marks).subspan(foot));
    return block;
}

ExerciseBlock record_solved_exercise(const Fonts& fonts, const Json& questions,
                                     const PlannedPage& page, int pn, RandomSource rng,
                                     PageOptions options, FitWarnings* warnings) {
    AnswerRooms rooms;
    // `options` is this function's own copy, so the pointer to the local `rooms` never reaches the
    // caller's options.
    options.answers = &rooms;
    ExerciseBlock block = record_exercise(fonts, questions, page, pn, rng, options, nullptr);
    RecordedCanvas answers;
    draw_answers(answers, fonts.reg, rooms, warnings);
    answers.show_page();
    block.answers = answers.pages().front();
    const auto marks = mark_extents({}, block.answers);
    // Answers may reach past the content: 700 to 400 joined with 650 to 380 gives 700 to 380.
    const std::optional<Extent> both[] = {block.extent, joined(marks)};
    block.extent = joined(both);
    return block;
}

// Splits the page after its frame and replays the frame in place. Unlike draw_exercise_block, it
// lowers everything after the frame, a foot included.
void draw_below_name_line(PdfCanvas& c, const Fonts& fonts, const RecordedCanvas::Page& page,
                          std::string_view level_label, std::string_view name) {
    const auto frame =
        static_cast<std::ptrdiff_t>(std::min(frame_calls(fonts, level_label), page.size()));
    const RecordedCanvas::Page header(page.begin(), page.begin() + frame);
    replay_page(header, c);
    draw_name_line(c, fonts.reg, name);
    // The name line may leave another font or colour behind; the rest of the page expects what its
    // header left.
    replay_page(state_after(header), c);
    replay_page(RecordedCanvas::Page(page.begin() + frame, page.end()), c, 0, -NAME_LINE_ROOM);
}

// Heights grow upwards, so `drop` is subtracted: a mark at 500 with a drop of 120 lands at 380.
// The foot follows the content because it was recorded after it and may rely on the state the
// content left.
void draw_exercise_block(PdfCanvas& c, const ExerciseBlock& block, double drop) {
    replay_page(block.start_state, c);
    replay_page(block.content, c, 0, -drop);
    replay_page(block.foot, c);
    // Last, as a solved page writes its answers over all it has drawn.
    replay_page(block.answers, c, 0, -drop);
}

// Returns one entry per call, in order, so an index found in the marks also cuts the list of
// calls. The lambda carries font and line width from one call to the next.
std::vector<std::optional<Extent>> mark_extents(const RecordedCanvas::Page& start_state,
                                                const RecordedCanvas::Page& ops) {
    FontFace face;
    double size = 0;
    // Half of the initial line width of 1.
    double half_width = 0.5;
    const auto measure = [&](const RecordedCanvas::Op& op) {
        return std::visit(
            [&](const auto& o) -> std::optional<Extent> {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, R::SetFont>) {
                    face = find_font(o.name);
                    size = o.size;
                } else if constexpr (std::is_same_v<T, R::SetLineWidth>) {
                    half_width = o.width / 2;
                } else if constexpr (std::is_same_v<T, R::Text>) {
                    if (!o.text.empty() && face) {
                        const auto& m = face->metrics();
                        // Scales font units to points: size 12 at 1000 units per em gives 0.012,
                        // so ascent 800 and descent -200 around a baseline at 100 reach from 109.6
                        // to 97.6.
                        const double em = size / face->units_per_em();
                        return Extent{o.y + m.ascent * em, o.y + m.descent * em};
                    }
                } else if constexpr (std::is_same_v<T, R::Rect> ||
                                     std::is_same_v<T, R::RoundRect>) {
                    const double outline = o.stroke ? half_width : 0;
                    // A height may be negative: y 100 with h -30 and a stroke of width 1 reaches
                    // from 100.5 to 69.5.
                    return Extent{std::max(o.y, o.y + o.h) + outline,
                                  std::min(o.y, o.y + o.h) - outline};
                } else if constexpr (std::is_same_v<T, R::Line>) {
                    return Extent{std::max(o.y1, o.y2) + half_width,
                                  std::min(o.y1, o.y2) - half_width};
                }
                return std::nullopt;
            },
            op);
    };
    // Run only for the font and width they set; their extents are dropped.
    for (const auto& op : start_state) {
        measure(op);
    }
    std::vector<std::optional<Extent>> marks;
    marks.reserve(ops.size());
    for (const auto& op : ops) {
        marks.push_back(measure(op));
    }
    return marks;
}

std::optional<Extent> joined(std::span<const std::optional<Extent>> marks) {
    std::optional<Extent> all;
    for (const auto& mark : marks) {
        if (!mark) {
            continue;
        }
        all = all ? Extent{std::max(all->top, mark->top), std::min(all->bottom, mark->bottom)}
                  : *mark;
    }
    return all;
}

}  // namespace kvilo
