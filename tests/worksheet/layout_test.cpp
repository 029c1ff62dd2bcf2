// Every text of a real worksheet stays in its room: no word over another word, across a ruled
// line or a frame's edge, or past the margins; nothing under 8 pt; every key answer whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/case_names.hpp"
#include "support/layout_check.hpp"
#include "support/temp_dir.hpp"
#include "support/template_fixtures.hpp"
#include "template/builtin_templates.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
using testing::TempDir;

Template long_texts() {
    return read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                              "tests/worksheet/fixtures/long_texts.json");
}

Template built_in() {
    return DEFAULT_TEMPLATE();
}

// The built-in template with every optional pool in both levels, and headings of its own.
Template every_pool() {
    return testing::every_pool_template();
}

struct Worksheet {
    std::vector<testing::PdfPageWords> pdf;
    testing::RecordingCanvas drawn;
    std::vector<std::string> key_lines;
    int exercise_pages = 0;
};

// The same generation twice: once as the PDF a teacher gets, once on a recording canvas.
Worksheet generate(const Template& tpl, const std::string& which, std::int64_t seed) {
    Worksheet w;
    TempDir dir;
    testing::write_bytes(dir / "w.pdf", render_pdf(tpl, which, true, seed).bytes);
    w.pdf = testing::read_words(dir / "w.pdf");
    auto prepared = prepare_worksheet(tpl, which, true, seed, FontSearch::from_environment());
    w.key_lines = prepared.plan.key_lines;
    w.exercise_pages = static_cast<int>(prepared.plan.pages.size());
    draw_worksheet(w.drawn, tpl, prepared);
    return w;
}

std::string key_text(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines)
        joined += (joined.empty() ? "" : " ") + line;
    return joined;
}

// "#0F172A".
std::string hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// Texts of the built-in worksheet (both levels, seed 42) that fit their rooms: they stand where,
// and as, they always stood. Pages from 0; positions in cm.
TEST(Layout, TextsThatFitStayWhereTheyStood) {
    const auto w = generate(DEFAULT_TEMPLATE(), "both", 42);
    const Json table =
        read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                           "tests/worksheet/fixtures/built_in_42_fitting_texts.json");
    ASSERT_FALSE(table.empty());
    for (const auto& e : table) {
        const std::string text = e["text"];
        const auto on_page = w.drawn.texts_on(e["page"]);
        const auto drawn = std::find_if(on_page.begin(), on_page.end(),
                                        [&](const auto& t) { return t.text == text; });
        ASSERT_NE(drawn, on_page.end()) << e["page"] << ": " << text;
        EXPECT_NEAR(testing::in_cm(drawn->x), e["x_cm"].get<double>(), 1e-4) << text;
        EXPECT_NEAR(testing::in_cm(drawn->y), e["y_cm"].get<double>(), 1e-4) << text;
        EXPECT_EQ(drawn->state.font, e["font"]) << text;
        EXPECT_EQ(drawn->state.size, e["size"].get<double>()) << text;
        EXPECT_EQ(hex(drawn->state.fill), e["fill"]) << text;
        EXPECT_EQ(drawn->align, e.contains("align") ? testing::Align::centre : testing::Align::left)
            << text;
    }
}

struct Case {
    const char* name;
    Template (*tpl)();
    const char* which;
    std::int64_t seed;
};

class Layout : public ::testing::TestWithParam<Case> {};

TEST_P(Layout, EveryTextStaysInItsRoom) {
    const auto& c = GetParam();
    const auto w = generate(c.tpl(), c.which, c.seed);
    ASSERT_EQ(w.pdf.size(), static_cast<std::size_t>(w.drawn.page));
    const auto faults = testing::layout_faults(w.pdf, w.drawn);
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
    EXPECT_EQ(testing::drawn_key_text(w.drawn, w.exercise_pages), key_text(w.key_lines));
}

INSTANTIATE_TEST_SUITE_P(Worksheets, Layout,
                         ::testing::Values(Case{"built_in_42", built_in, "both", 42},
                                           Case{"built_in_1", built_in, "both", 1},
                                           Case{"built_in_7", built_in, "both", 7},
                                           Case{"built_in_level2_2026", built_in, "2", 2026},
                                           Case{"long_texts_42", long_texts, "both", 42},
                                           Case{"long_texts_5", long_texts, "both", 5},
                                           Case{"long_texts_level1_9", long_texts, "1", 9},
                                           Case{"every_pool_42", every_pool, "both", 42},
                                           Case{"every_pool_3", every_pool, "both", 3},
                                           Case{"every_pool_2026", every_pool, "both", 2026}),
                         [](const auto& info) { return std::string(info.param.name); });

// "За класната стая" gives more room to write: nothing of its worksheets collides either, over
// the built-in and a second template, three seeds each, one exercise a page and compact, the key
// included; at one seed with the solved pages, whose answers fill that room.
struct ClassroomCase {
    std::string name;
    Template tpl;
    std::int64_t seed;
    bool compact;
    bool solved;
};

std::vector<ClassroomCase> classroom_cases() {
    std::vector<ClassroomCase> cases;
    const std::pair<const char*, Template> templates[] = {
        {"built_in", DEFAULT_TEMPLATE()},
        {"autumn", find_builtin_template("esen")->parsed()},
        {"every_pool", testing::every_pool_template()}};
    for (const auto& [name, tpl] : templates) {
        for (const std::int64_t seed : {42, 7, 2026}) {
            for (const bool compact : {false, true}) {
                const bool solved = seed == 7;
                cases.push_back({std::string(name) + "_" + std::to_string(seed) +
                                     (compact ? "_compact" : "") + (solved ? "_solved" : ""),
                                 tpl, seed, compact, solved});
            }
        }
    }
    return cases;
}

class ClassroomLayout : public ::testing::TestWithParam<ClassroomCase> {};

TEST_P(ClassroomLayout, EveryTextStaysInItsRoom) {
    const auto& c = GetParam();
    WorksheetOptions options{"both", true, c.seed};
    options.classroom = true;
    options.compact = c.compact;
    options.solved = c.solved;
    TempDir dir;
    const auto pdf = render_pdf(c.tpl, options);
    EXPECT_TRUE(pdf.warnings.empty()) << pdf.warnings.front();
    testing::write_bytes(dir / "w.pdf", pdf.bytes);
    const auto pages = testing::read_words(dir / "w.pdf");
    testing::RecordingCanvas drawn;
    replay(record_worksheet(c.tpl, options).drawing, drawn);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(drawn.page));
    const auto faults = testing::layout_faults(pages, drawn);
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
}

INSTANTIATE_TEST_SUITE_P(Worksheets, ClassroomLayout, ::testing::ValuesIn(classroom_cases()),
                         testing::CaseName());

// Templates whose texts do not fit the rooms the pages first give them. Where the page has room
// below, the frames grow and the texts keep their sizes; where it has not, they are set smaller,
// never under 8 pt; either way nothing crosses a frame's edge or leaves the page.
Json questions(int n) {
    Json qs = Json::array();
    for (int i = 1; i <= n; ++i)
        qs.push_back("Въпрос " + std::to_string(i) + "?");
    return qs;
}

Json with_questions(Json qs) {
    return testing::default_with("/questions", std::move(qs));
}

Json fourteen_gaps() {
    const std::string gap = "__________";
    Json tpl = DEFAULT_TEMPLATE();
    Json words = Json::array();
    std::string text;
    for (int i = 1; i <= 14; ++i) {
        words.push_back("дума" + std::to_string(i));
        text += (i == 1       ? ""
                 : i % 2 == 1 ? "\n"
                              : " ") +
                std::string("Тук има ") + gap + " и после пак " + gap + ".";
    }
    tpl["level1"]["verb_cloze"] = {{"bank", words}, {"text", text}, {"ans", words}};
    return tpl;
}

Json fill_of_four_sentences_and_seven_words() {
    return testing::default_with(
        "/level1/filltext",
        {{"bank", {"роза", "детелина", "Мария", "Петър", "море", "градина", "облак"}},
         {"sent",
          {"В градината цъфти красива __________.", "Днес __________ написа писмо.",
           "На небето лети бял __________.", "Децата плуват в синьото __________."}},
         {"ans", {"роза", "Мария", "облак", "море"}}});
}

Json order_with_runs_of_bars() {
    Json sentences = Json::array();
    for (int i = 0; i < 6; ++i)
        sentences.push_back("Жабата |  | скача | | във | водата" +
                            std::string(i % 2 ? " | ." : " ."));
    return testing::default_with("/level1/order_sentences", sentences);
}

// Lines that greedy breaking would end in "и", "в" or "с".
Json one_letter_words_at_breaks() {
    Json tpl = DEFAULT_TEMPLATE();
    tpl["level1"]["verb_copy_text"] =
        "Сутринта учениците пристигнаха на площада. Те разгледаха фонтана и направиха снимки.\n"
        "Вечерта мама сготви вкусна супа с картофи и моркови, а татко донесе хляб и сирене с мед.";
    tpl["level1"]["filltext"]["sent"][1] =
        "Ще имаш голям късмет, ако намериш в тревата __________ с четири листа.";
    return tpl;
}

struct FaultCase {
    const char* name;
    Json tpl;
    // A text on the page that had room for it at its own size, or one that had to be set smaller
    // but not under 8 pt, and the size it must keep at least.
    std::string text;
    double at_least;
};

class FaultTemplates : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTemplates, EveryTextStaysInsideItsFrameAndOnThePage) {
    const auto& c = GetParam();
    const auto w = generate(c.tpl, "both", 42);
    ASSERT_EQ(w.pdf.size(), static_cast<std::size_t>(w.drawn.page));
    const auto faults = testing::layout_faults(w.pdf, w.drawn);
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
    EXPECT_EQ(testing::drawn_key_text(w.drawn, w.exercise_pages), key_text(w.key_lines));
    EXPECT_TRUE(render_pdf(c.tpl, "both", true, 42).warnings.empty());

    bool found = false;
    for (const auto& t : w.drawn.texts) {
        // Word-order lines never show a part with nothing in it.
        EXPECT_EQ(t.text.find("/  /"), std::string::npos) << t.text;
        if (t.text.find(c.text) != std::string::npos) {
            found = true;
            EXPECT_GE(t.state.size, c.at_least) << t.text;
        }
    }
    EXPECT_TRUE(found) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Worksheets, FaultTemplates,
    ::testing::Values(
        FaultCase{"eight_questions", with_questions(questions(8)), "Въпрос 8?", 12},
        FaultCase{"thirty_questions", with_questions(questions(30)), "Въпрос 30?", 8.25},
        FaultCase{"cloze_of_fourteen_gaps", fourteen_gaps(), "Тук има", 11.5},
        FaultCase{"fill_of_four_sentences_and_seven_words",
                  fill_of_four_sentences_and_seven_words(), "• облак", 12},
        FaultCase{"order_with_runs_of_bars", order_with_runs_of_bars(), "Жабата", 12},
        FaultCase{"one_letter_words_at_breaks", one_letter_words_at_breaks(), "Сутринта", 11.5}),
    [](const auto& info) { return std::string(info.param.name); });

// A pupil's name of 60 wide letters is shortened so that "Вариант N" stays whole inside the band.
TEST(Layout, TheVariantMarkStaysWholeWithTheLongestName) {
    const std::string name = [] {
        std::string n;
        for (int i = 0; i < static_cast<int>(MAX_NAME_CHARS); ++i)
            n += "Щ";
        return n;
    }();
    TempDir dir;
    ClassSet set;
    set.names = {name, "Иван Петров"};
    testing::write_bytes(dir / "set.pdf", render_pdf(DEFAULT_TEMPLATE(), "1", true, 42, set).bytes);
    const auto pages = testing::read_words(dir / "set.pdf");
    ASSERT_FALSE(pages.empty());
    const auto faults = testing::layout_faults(pages, testing::RecordingCanvas{});
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string text = pages[p].text();
        const bool first_pupil = text.find("Вариант 1 — ") != std::string::npos;
        EXPECT_TRUE(first_pupil || text.find("Вариант 2 — Иван Петров") != std::string::npos) << p;
        if (first_pupil) {
            EXPECT_NE(text.find("Вариант 1 — ЩЩЩ"), std::string::npos) << p;
            EXPECT_NE(text.find("Щ…"), std::string::npos) << p;
        }
    }
}

}  // namespace
}  // namespace kvilo
