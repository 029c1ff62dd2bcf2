// "Пести хартия": the exercises of a level follow one another down the sheet. Checked on the real
// PDF (word boxes) and on a recording of the same generation, against the worksheet with one
// exercise a page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pages/frame.hpp"
#include "support/case_names.hpp"
#include "support/layout_check.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/compact_sheets.hpp"

namespace kvilo {
namespace {

using testing::DrawnShape;
using testing::DrawnText;
using testing::PrintTo;
using testing::RecordingCanvas;
using testing::TempDir;

// The header band's texts, the footer included, open every page; its fill opens the shapes.
constexpr std::size_t HEADER_TEXTS = 4;
constexpr std::size_t HEADER_SHAPES = 1;
constexpr double BAND_BOTTOM = PAGE_H - cm(2.6);
constexpr double FOOTER_FROM_TOP = PAGE_H - cm(1.05);
constexpr Color SHEET_RULE = rgb("#CBD5E1");
// Positions compared after a move: the sums of doubles may differ in the last bits.
constexpr double SAME = 1e-9;

Template long_texts() {
    return read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                              "tests/worksheet/fixtures/long_texts.json");
}

struct Case {
    std::string name;
    Template tpl;
    std::string which;
    std::int64_t seed;
};

// The built-in template, and one whose long texts leave room for fewer exercises a sheet.
std::vector<Case> cases() {
    return {{"built_in_both_42", DEFAULT_TEMPLATE(), "both", 42},
            {"built_in_1_7", DEFAULT_TEMPLATE(), "1", 7},
            {"built_in_2_1", DEFAULT_TEMPLATE(), "2", 1},
            {"long_texts_both_42", long_texts(), "both", 42},
            {"long_texts_1_3", long_texts(), "1", 3}};
}

// A generation of `which` at `seed`, one exercise a page or compact.
WorksheetOptions on_paper(std::string_view which, bool key, std::int64_t seed, bool compact,
                          ClassSet set = {}) {
    return {.which_level = std::string(which),
            .include_key = key,
            .seed = seed,
            .set = std::move(set),
            .compact = compact};
}

// A generation drawn on a recording canvas, one exercise a page or compact.
struct Recorded {
    RecordingCanvas drawn;
    int key_pages = 0;
};

Recorded recorded(const Case& c, bool compact, bool solved = false) {
    WorksheetOptions options = on_paper(c.which, true, c.seed, compact);
    options.solved = solved;
    auto prepared = prepare_worksheet(c.tpl, options, FontSearch::from_environment());
    Recorded r;
    r.key_pages = prepared.key->pages;
    draw_worksheet(r.drawn, c.tpl, prepared);
    return r;
}

// Where each exercise stands on its sheet, as the compact layout places it.
CompactWorksheet compact_layout(const Case& c) {
    auto prepared = prepare_worksheet(c.tpl, c.which, true, c.seed, FontSearch::from_environment());
    return lay_out_compact({prepared.f_reg, prepared.f_bold}, c.tpl.at("questions"), prepared.plan,
                           prepared.rng, {}, nullptr);
}

template <class Drawn>
std::vector<Drawn> on_page(const std::vector<Drawn>& all, int page) {
    std::vector<Drawn> on;
    std::copy_if(all.begin(), all.end(), std::back_inserter(on),
                 [page](const Drawn& d) { return d.page == page; });
    return on;
}

class CompactSheets : public ::testing::TestWithParam<Case> {};

// Every word of a sheet below its band belongs to exactly one exercise's span, the spans keep
// apart, and none reaches into the band or, apart from the copy page's self-assessment line
// at the foot, the footer's room. Nothing covers anything else, nothing leaves the margins.
TEST_P(CompactSheets, ExercisesKeepApartInsideTheSheet) {
    const Case& c = GetParam();
    TempDir dir;
    const RenderedPdf pdf = render_pdf(c.tpl, on_paper(c.which, true, c.seed, true));
    testing::write_bytes(dir / "w.pdf", pdf.bytes);
    const auto pages = testing::read_words(dir / "w.pdf");
    ASSERT_EQ(static_cast<int>(pages.size()), pdf.pages);

    const auto faults = testing::layout_faults(pages, recorded(c, true).drawn);
    EXPECT_EQ(faults.count(), 0u) << faults.listing();

    const CompactWorksheet layout = compact_layout(c);
    for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
        struct Span {
            double top, bottom;  // from the page's top, as poppler measures
        };
        std::vector<Span> spans;
        std::vector<Span> feet;
        for (const auto& place : layout.sheets[s].places) {
            const auto& exercise = layout.exercises[place.exercise];
            spans.push_back({PAGE_H - (exercise.extent->top - place.drop),
                             PAGE_H - (exercise.extent->bottom - place.drop)});
            if (exercise.foot_extent) {
                feet.push_back(
                    {PAGE_H - exercise.foot_extent->top, PAGE_H - exercise.foot_extent->bottom});
            }
        }
        EXPECT_GE(spans.front().top, PAGE_H - BAND_BOTTOM);
        for (std::size_t i = 1; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].top - spans[i - 1].bottom, EXERCISE_GAP, SAME);
            EXPECT_LE(spans[i].bottom, PAGE_H - CONTENT_BOTTOM);
        }
        for (const auto& foot : feet) {
            EXPECT_GT(foot.top, spans.back().bottom);
        }
        spans.insert(spans.end(), feet.begin(), feet.end());
        const auto& words = pages[s].words;
        const auto in_footer = [](const testing::PdfWord& w) {
            return w.y_min < FOOTER_FROM_TOP && FOOTER_FROM_TOP < w.y_max;
        };
        const auto footer = std::find_if(words.begin(), words.end(), in_footer);
        ASSERT_NE(footer, words.end());
        for (const auto& word : words) {
            if (word.y_max <= PAGE_H - BAND_BOTTOM || in_footer(word)) {
                continue;
            }
            const auto holders = std::count_if(spans.begin(), spans.end(), [&](const Span& span) {
                return span.top - 1 <= word.y_min && word.y_max <= span.bottom + 1;
            });
            EXPECT_EQ(holders, 1) << "стр. " << s + 1 << ": " << word.text;
            EXPECT_LT(word.y_max, footer->y_min) << word.text;
        }
    }
}

// Two texts drawn the same, the second moved down by `drop`.
void expect_moved(const DrawnText& own, const DrawnText& moved, double drop) {
    EXPECT_EQ(moved.text, own.text);
    EXPECT_EQ(moved.align, own.align) << own.text;
    EXPECT_EQ(moved.x, own.x) << own.text;
    EXPECT_NEAR(moved.y, own.y - drop, SAME) << own.text;
    EXPECT_EQ(moved.state.font, own.state.font) << own.text;
    EXPECT_EQ(moved.state.size, own.state.size) << own.text;
    EXPECT_EQ(moved.state.fill, own.state.fill) << own.text;
}

void expect_moved(const DrawnShape& own, const DrawnShape& moved, double drop) {
    EXPECT_EQ(moved.shape, own.shape);
    EXPECT_EQ(moved.x, own.x);
    EXPECT_NEAR(moved.y, own.y - drop, SAME);
    // A line keeps its end point where a box keeps its size.
    EXPECT_NEAR(moved.h, own.shape == testing::Shape::line ? own.h - drop : own.h, SAME);
    EXPECT_EQ(moved.w, own.w);
    EXPECT_EQ(moved.radius, own.radius);
    EXPECT_EQ(moved.stroke, own.stroke);
    EXPECT_EQ(moved.fill, own.fill);
    EXPECT_EQ(moved.state.fill, own.state.fill);
    EXPECT_EQ(moved.state.stroke, own.state.stroke);
    EXPECT_EQ(moved.state.line_width, own.state.line_width);
}

// Where an exercise stands on the sheets: the sheet, and how far below its own page.
struct Placed {
    int sheet;
    double drop;
};

// Walking the sheets from `first_sheet` in order, every exercise page's own drawing from
// `first_page` on (all but its frame) comes back whole and in order, each text and shape in the
// same font, size, colours and line width, every position moved down by one and the same
// distance, found from its heading. Only what its own page draws in the footer's room stays where
// it was. Returns where each exercise stands.
std::vector<Placed> walk_sheets(const RecordingCanvas& own, int first_page, int pages,
                                const RecordingCanvas& compact, int first_sheet) {
    std::vector<Placed> placed;
    int sheet = first_sheet;
    int on_sheet = 0;  // exercises drawn on it so far
    std::size_t text_at = HEADER_TEXTS;
    std::size_t shape_at = HEADER_SHAPES;
    for (int p = first_page; p < first_page + pages; ++p) {
        const auto own_texts = on_page(own.texts, p);
        const auto own_shapes = on_page(own.shapes, p);
        auto sheet_texts = on_page(compact.texts, sheet);
        if (text_at == sheet_texts.size()) {
            sheet_texts = on_page(compact.texts, ++sheet);
            on_sheet = 0;
            text_at = HEADER_TEXTS;
            shape_at = HEADER_SHAPES;
        }
        EXPECT_LT(sheet, compact.page) << "page " << p + 1 << " never drawn";
        if (sheet >= compact.page)
            return placed;
        const auto sheet_shapes = on_page(compact.shapes, sheet);
        if (on_sheet++ > 0) {
            EXPECT_LT(shape_at, sheet_shapes.size());
            EXPECT_EQ(sheet_shapes.at(shape_at).shape, testing::Shape::line);
            EXPECT_EQ(sheet_shapes.at(shape_at).state.stroke, SHEET_RULE);
            ++shape_at;  // the rule between two exercises
        }
        const double drop = own_texts[HEADER_TEXTS].y - sheet_texts[text_at].y;
        placed.push_back({sheet, drop});
        const auto drop_of = [&](double own_y) { return own_y < CONTENT_BOTTOM ? 0.0 : drop; };
        EXPECT_LE(text_at + own_texts.size() - HEADER_TEXTS, sheet_texts.size()) << p + 1;
        for (std::size_t t = HEADER_TEXTS; t < own_texts.size() && text_at < sheet_texts.size();
             ++t) {
            expect_moved(own_texts[t], sheet_texts[text_at++], drop_of(own_texts[t].y));
        }
        EXPECT_LE(shape_at + own_shapes.size() - HEADER_SHAPES, sheet_shapes.size()) << p + 1;
        for (std::size_t s = HEADER_SHAPES; s < own_shapes.size() && shape_at < sheet_shapes.size();
             ++s) {
            expect_moved(own_shapes[s], sheet_shapes[shape_at++], drop_of(own_shapes[s].y));
        }
    }
    EXPECT_EQ(text_at, on_page(compact.texts, sheet).size()) << "more on the last sheet";
    return placed;
}

TEST_P(CompactSheets, EachExerciseIsDrawnAsOnItsOwnPageOnlyLower) {
    const Case& c = GetParam();
    const Recorded own_pages = recorded(c, false);
    const Recorded compact_sheets = recorded(c, true);
    const int exercise_pages = own_pages.drawn.page - own_pages.key_pages;
    const auto placed = walk_sheets(own_pages.drawn, 0, exercise_pages, compact_sheets.drawn, 0);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.back().sheet + 1 + compact_sheets.key_pages, compact_sheets.drawn.page)
        << "sheets beyond the exercises";
}

// With "Решени страници" the sheets come once more after the key, "Решение" in their band: the
// same sheets with each exercise where the pupil's stands, drawn as its solved page draws it,
// the pupil's page with the answers added.
TEST_P(CompactSheets, SolvedSheetsAreThePupilsSheetsWithTheAnswers) {
    const Case& c = GetParam();
    const Recorded own_pages = recorded(c, false, true);
    const Recorded compact_sheets = recorded(c, true, true);
    const RecordingCanvas& compact = compact_sheets.drawn;
    const int exercises = (own_pages.drawn.page - own_pages.key_pages) / 2;
    const auto pupils = walk_sheets(own_pages.drawn, 0, exercises, compact, 0);
    const int sheets = pupils.back().sheet + 1;
    ASSERT_EQ(compact.page, 2 * sheets + compact_sheets.key_pages);
    const int first_solved = sheets + compact_sheets.key_pages;
    const auto solved = walk_sheets(own_pages.drawn, exercises + own_pages.key_pages, exercises,
                                    compact, first_solved);
    ASSERT_EQ(solved.size(), pupils.size());
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        EXPECT_EQ(solved[i].sheet, first_solved + pupils[i].sheet) << i;
        EXPECT_NEAR(solved[i].drop, pupils[i].drop, SAME) << i;
    }
    for (int s = first_solved; s < compact.page; ++s) {
        const auto band = on_page(compact.texts, s);
        EXPECT_EQ(band[1].text, "Решение");
        EXPECT_EQ(band[2].text, on_page(compact.texts, s - first_solved)[2].text);
        EXPECT_EQ(band[3].text,
                  "Стр. " + std::to_string(s + 1) + "/" + std::to_string(compact.page));
    }
}

// Each sheet has the header band once, with the level of its exercises and no subtitle, and the
// footers count the sheets, the key's page included.
TEST_P(CompactSheets, SheetsCarryTheirLevelAndCountThemselves) {
    const Case& c = GetParam();
    const Recorded r = recorded(c, true);
    const RecordingCanvas& compact = r.drawn;
    const CompactWorksheet layout = compact_layout(c);
    const int sheets = static_cast<int>(layout.sheets.size());
    const int total = compact.page;
    ASSERT_EQ(sheets + r.key_pages, total);
    for (int p = 0; p < sheets; ++p) {
        const auto texts = on_page(compact.texts, p);
        EXPECT_EQ(texts[0].text, WORKSHEET_TITLE);
        EXPECT_EQ(texts[1].text, "");
        EXPECT_EQ(texts[2].text, layout.sheets[p].level_label);
        EXPECT_EQ(texts[3].text, "Стр. " + std::to_string(p + 1) + "/" + std::to_string(total));
        for (const auto& place : layout.sheets[p].places) {
            EXPECT_EQ(layout.exercises[place.exercise].level_label, layout.sheets[p].level_label);
        }
    }
    EXPECT_EQ(on_page(compact.texts, sheets)[3].text,
              "Стр. " + std::to_string(sheets + 1) + "/" + std::to_string(total));
}

INSTANTIATE_TEST_SUITE_P(Templates, CompactSheets, ::testing::ValuesIn(cases()),
                         testing::CaseName());

// The long texts take more room, so their sheets hold fewer exercises.
TEST(CompactSheets, LongTextsTakeMoreSheets) {
    const auto sheets = [](const Template& tpl) {
        return render_pdf(tpl, on_paper("both", false, 42, true)).pages;
    };
    EXPECT_GT(sheets(long_texts()), sheets(DEFAULT_TEMPLATE()));
}

// What the teacher saves: the built-in worksheet, seed 42, on fewer sheets.
TEST(CompactSheets, BuiltInWorksheetTakesFewSheets) {
    const auto pages = [](std::string_view which, bool key, bool compact, ClassSet set = {}) {
        return render_pdf(DEFAULT_TEMPLATE(), on_paper(which, key, 42, compact, std::move(set)))
            .pages;
    };
    EXPECT_EQ(pages("both", true, false), 17);
    EXPECT_LE(pages("both", true, true), 10);
    EXPECT_EQ(pages("1", false, false), 8);
    EXPECT_LE(pages("1", false, true), 5);
    EXPECT_LE(pages("1", false, true, ClassSet{25, {}}), 125);
}

// The pages "Пести хартия" saves with the solved pages: each sheet is solved once more, so the
// solved part takes as many sheets as the pupil's.
TEST(CompactSheets, SolvedSheetsTakeAsManyPagesAsThePupils) {
    WorksheetOptions options = on_paper("2", true, 7, true);
    const int pupils = render_pdf(DEFAULT_TEMPLATE(), options).pages - 1;
    options.solved = true;
    EXPECT_EQ(render_pdf(DEFAULT_TEMPLATE(), options).pages, 2 * pupils + 1);
}

// A text that cannot fit is reported with the sheet its exercise stands on: the fill-in page,
// the fourth of level 1, opens the second sheet.
TEST(CompactSheets, WarningsNameTheSheet) {
    Json sentences = Json::array();
    for (int i = 0; i < 40; ++i)
        sentences.push_back("Днес в градината цъфти красива __________.");
    const Json tpl = testing::default_with("/level1/filltext/sent", sentences);
    const auto compact = render_pdf(tpl, on_paper("1", true, 42, true));
    EXPECT_EQ(compact.warnings,
              FitWarnings{"Стр. 2 („Попълни думи в изречения“, Ниво 1 (по-лесно)): изреченията "
                          "не се побират в рамката"});
}

// Which exercise goes on a sheet next, from how far each reaches on its own page (top and bottom
// in cm): a sheet still more than half empty takes the first later exercise of its level that
// fits under it, before the next one that does not; otherwise the plan's order holds.
TEST(CompactSheets, AHalfEmptySheetTakesTheFirstLaterExerciseThatFits) {
    struct Block {
        std::string_view level;
        double top, bottom;
    };
    struct OrderCase {
        std::string name;
        std::vector<Block> blocks;
        std::vector<std::size_t> order;
    };
    const Block small{"1", 26.5, 22}, tall{"1", 26.5, 5}, half{"1", 26.5, 12};
    const std::vector<OrderCase> cases = {
        {"the small one goes up", {small, tall, small}, {0, 2, 1}},
        {"the sheet more than half full", {half, tall, small}, {0, 1, 2}},
        {"never from the next level", {small, tall, {"2", 26.5, 22}}, {0, 1, 2}},
        {"while the sheet is half empty",
         {small, tall, tall, small, small, small},
         {0, 3, 4, 1, 2, 5}},
        {"in the plan's order where it fits", {small, small, tall}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<ExerciseBlock> exercises;
        WorksheetPlan plan;
        for (const auto& b : c.blocks) {
            ExerciseBlock e;
            e.level_label = b.level;
            e.extent = Extent{cm(b.top), cm(b.bottom)};
            exercises.push_back(std::move(e));
            plan.pages.push_back({"x", std::string(b.level), Json::object()});
        }
        EXPECT_EQ(sheet_order(exercises, plan, PageOptions{}), c.order) << c.name;
    }
}

}  // namespace
}  // namespace kvilo
