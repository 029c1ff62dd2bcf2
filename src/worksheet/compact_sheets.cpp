#include "worksheet/compact_sheets.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

#include "pages/classroom.hpp"
#include "pages/frame.hpp"

namespace kvilo {

namespace {

constexpr Color RULE_COLOR = rgb("#CBD5E1");
constexpr double RULE_WIDTH = 0.5;  // pt
constexpr double SEPARATOR_DOT = cm(0.12);
constexpr double SEPARATOR_DOT_STEP = cm(0.5);
// Between the lowest mark of a sheet's exercises and what stands at its foot: as far as from an
// exercise to the rule under it.
constexpr double FOOT_CLEARANCE = EXERCISE_GAP / 2;

// The page renderers name the page a warning is about first, "Стр. 4 („…“, …)…": an exercise
// that went on to the next sheet is named by that sheet.
void renumber(FitWarnings& warnings, int from, int to) {
    const std::string was = "Стр. " + std::to_string(from) + " ";
    for (auto& warning : warnings) {
        if (warning.starts_with(was)) {
            warning = "Стр. " + std::to_string(to) + " " + warning.substr(was.size());
        }
    }
}

// A thin rule across the content width, between two exercises. The classroom layout marks the
// gap with three dots in the middle instead, which no one takes for a line to write on.
void draw_separator(PdfCanvas& c, double y, bool classroom) {
    if (classroom) {
        c.set_fill_color(RULE_COLOR);
        for (int i = -1; i <= 1; ++i) {
            const double x = PAGE_W / 2 + i * SEPARATOR_DOT_STEP - SEPARATOR_DOT / 2;
            c.round_rect(x, y - SEPARATOR_DOT / 2, SEPARATOR_DOT, SEPARATOR_DOT, SEPARATOR_DOT / 2,
                         false, true);
        }
        c.set_fill_color(BLACK);
        return;
    }
    c.set_stroke_color(RULE_COLOR);
    c.set_line_width(RULE_WIDTH);
    c.line(MARGIN, y, PAGE_W - MARGIN, y);
}

// One sheet: the header band once, the name line when it has one, then the exercises, each at
// its drop, a thin rule between two.
void draw_sheet(PdfCanvas& c, const Fonts& fonts, std::string_view subtitle,
                const std::string& level_label, int pn, int total,
                const std::vector<const ExerciseBlock*>& exercises,
                const std::vector<double>& drops, const std::function<void()>& finish_sheet,
                const std::optional<std::string_view>& name_line, bool classroom) {
    draw_header(c, fonts.reg, fonts.bold, WORKSHEET_TITLE, subtitle, level_label, pn, total);
    if (name_line)
        draw_name_line(c, fonts.reg, *name_line);
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        if (i > 0) {
            draw_separator(c, exercises[i]->extent->top - drops[i] + EXERCISE_GAP / 2, classroom);
        }
        draw_exercise_block(c, *exercises[i], drops[i]);
    }
    if (finish_sheet) {
        finish_sheet();
    }
    c.show_page();
}

// The first sheet of the classroom layout carries the name line.
std::optional<std::string_view> name_line(const CompactWorksheet& worksheet,
                                          const CompactSheet* sheet) {
    if (!worksheet.options.classroom || sheet != &worksheet.sheets.front())
        return std::nullopt;
    return worksheet.pupil_name;
}

// The room a sheet has left below the exercises on it.
class SheetRoom {
  public:
    // The drop at which `exercise` goes on EXERCISE_GAP below the lowest mark on the sheet, while
    // it ends above the footer's room and the foot of the sheet; none when it does not fit, or the
    // sheet is empty.
    std::optional<double> drop_below(const ExerciseBlock& exercise) const {
        if (!lowest_)
            return std::nullopt;
        const Extent& own = *exercise.extent;
        const auto own_foot = exercise.foot_extent;
        // Two feet would stand on one another; the exercises keep clear of the foot.
        if (foot_top_ && own_foot)
            return std::nullopt;
        double floor = CONTENT_BOTTOM;
        for (const auto top : {foot_top_, own_foot ? std::optional(own_foot->top) : std::nullopt}) {
            if (top) {
                floor = std::max(floor, *top + FOOT_CLEARANCE);
            }
        }
        const double drop = own.top - (*lowest_ - EXERCISE_GAP);
        if (own.bottom - drop < floor)
            return std::nullopt;
        return drop;
    }

    void place(const ExerciseBlock& exercise, double drop) {
        lowest_ = exercise.extent->bottom - drop;
        if (exercise.foot_extent) {
            foot_top_ = exercise.foot_extent->top;
        }
    }

    // Whether more than half the room under the first task is still empty.
    bool mostly_empty() const {
        return lowest_ && *lowest_ - CONTENT_BOTTOM > (FIRST_TASK_Y - CONTENT_BOTTOM) / 2;
    }

  private:
    std::optional<double> lowest_;  // of the sheet's exercises so far
    std::optional<double> foot_top_;
};

// How far the first exercise of sheet `sheet_no` (from 1) stands below where it stands on its own
// page: the classroom layout's first sheet carries the name line above it.
double first_drop(std::size_t sheet_no, const PageOptions& options) {
    return sheet_no == 1 && options.classroom ? NAME_LINE_ROOM : 0;
}

}  // namespace

CompactWorksheet lay_out_compact(const Fonts& fonts, const Json& questions,
                                 const WorksheetPlan& plan, RandomSource& rng,
                                 const PageOptions& options, FitWarnings* warnings,
                                 std::string_view pupil_name) {
    CompactWorksheet worksheet;
    worksheet.options = options;
    worksheet.pupil_name = pupil_name;
    std::size_t index = 0;
    SheetRoom room;  // of the last sheet
    for (const auto& page : plan.pages) {
        const bool same_level =
            !worksheet.sheets.empty() && worksheet.sheets.back().level_label == page.lvl_label;
        const int sheet_no = static_cast<int>(worksheet.sheets.size()) + (same_level ? 0 : 1);
        FitWarnings page_warnings;
        worksheet.random_before.push_back(rng);
        ExerciseBlock exercise =
            record_exercise(fonts, questions, page, sheet_no, rng,
                            options_for_page(options, plan, index++), &page_warnings);
        if (exercise.extent) {
            std::optional<double> drop = same_level ? room.drop_below(exercise) : std::nullopt;
            if (!drop) {
                if (same_level) {
                    renumber(page_warnings, sheet_no, sheet_no + 1);
                }
                worksheet.sheets.push_back({page.lvl_label, {}});
                drop = first_drop(worksheet.sheets.size(), options);
                room = {};
            }
            room.place(exercise, *drop);
            worksheet.sheets.back().places.push_back({worksheet.exercises.size(), *drop});
        }
        worksheet.exercises.push_back(std::move(exercise));
        if (warnings) {
            warnings->insert(warnings->end(), std::make_move_iterator(page_warnings.begin()),
                             std::make_move_iterator(page_warnings.end()));
        }
    }
    return worksheet;
}

std::vector<std::size_t> paper_order(const Fonts& fonts, const Json& questions,
                                     const WorksheetPlan& plan, RandomSource rng,
                                     const PageOptions& options) {
    std::vector<ExerciseBlock> exercises;
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        exercises.push_back(record_exercise(fonts, questions, plan.pages[i], 0, rng,
                                            options_for_page(options, plan, i), nullptr));
    }
    return sheet_order(exercises, plan, options);
}

std::vector<std::size_t> sheet_order(const std::vector<ExerciseBlock>& exercises,
                                     const WorksheetPlan& plan, const PageOptions& options) {
    std::vector<std::size_t> order;
    std::size_t sheets = 0;
    for (std::size_t level_start = 0; level_start < plan.pages.size();) {
        std::vector<std::size_t> pending;
        for (std::size_t i = level_start;
             i < plan.pages.size() && plan.pages[i].lvl_label == plan.pages[level_start].lvl_label;
             ++i) {
            pending.push_back(i);
        }
        level_start += pending.size();
        SheetRoom room;
        while (!pending.empty()) {
            auto next = pending.begin();
            const auto drop_of = [&](std::size_t i) {
                return exercises[i].extent ? room.drop_below(exercises[i]) : std::nullopt;
            };
            std::optional<double> drop = drop_of(*next);
            if (!drop && exercises[*next].extent && room.mostly_empty()) {
                for (auto later = next + 1; later != pending.end() && !drop; ++later) {
                    if ((drop = drop_of(*later)))
                        next = later;
                }
            }
            if (exercises[*next].extent) {
                if (!drop) {
                    room = {};
                    drop = first_drop(++sheets, options);
                }
                room.place(exercises[*next], *drop);
            }
            order.push_back(*next);
            pending.erase(next);
        }
    }
    return order;
}

void draw_compact_sheets(PdfCanvas& c, const Fonts& fonts, const CompactWorksheet& worksheet,
                         int first_pn, int total, const std::function<void()>& finish_sheet) {
    int pn = first_pn;
    for (const auto& sheet : worksheet.sheets) {
        std::vector<const ExerciseBlock*> exercises;
        std::vector<double> drops;
        for (const auto& place : sheet.places) {
            exercises.push_back(&worksheet.exercises[place.exercise]);
            drops.push_back(place.drop);
        }
        // Each exercise names itself in its task heading; the band names none of them.
        draw_sheet(c, fonts, "", sheet.level_label, pn++, total, exercises, drops, finish_sheet,
                   name_line(worksheet, &sheet), worksheet.options.classroom.has_value());
    }
}

void draw_solved_sheets(PdfCanvas& c, const Fonts& fonts, const Json& questions,
                        const WorksheetPlan& plan, const CompactWorksheet& worksheet, int first_pn,
                        int total, FitWarnings* warnings,
                        const std::function<void()>& finish_sheet) {
    int pn = first_pn;
    for (const auto& sheet : worksheet.sheets) {
        std::vector<ExerciseBlock> solved;
        std::vector<double> drops;
        std::optional<double> lowest;
        for (const auto& place : sheet.places) {
            solved.push_back(record_solved_exercise(
                fonts, questions, plan.pages[place.exercise], pn,
                worksheet.random_before[place.exercise],
                options_for_page(worksheet.options, plan, place.exercise), warnings));
            const Extent& own = *solved.back().extent;
            double drop = place.drop;
            // A solved exercise above that grew, its gaps grown for their answers, pushes this one
            // down as far.
            if (lowest) {
                drop = std::max(drop, own.top - (*lowest - EXERCISE_GAP));
            }
            const double pupils_bottom =
                worksheet.exercises[place.exercise].extent->bottom - place.drop;
            lowest = own.bottom - drop;
            if (*lowest < CONTENT_BOTTOM && *lowest < pupils_bottom) {
                FitReport("Стр. " + std::to_string(pn) + " („Решение“, " + sheet.level_label + ")",
                          warnings)
                    .did_not_fit("решенията не се побират на листа");
            }
            drops.push_back(drop);
        }
        std::vector<const ExerciseBlock*> exercises;
        for (const auto& block : solved) {
            exercises.push_back(&block);
        }
        draw_sheet(c, fonts, "Решение", sheet.level_label, pn++, total, exercises, drops,
                   finish_sheet, name_line(worksheet, &sheet),
                   worksheet.options.classroom.has_value());
    }
}

}  // namespace kvilo
