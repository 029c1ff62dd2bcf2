// Every text of a real worksheet stays in its room: no word over another word, across a ruled
// line or a frame's edge, or past the margins; nothing under 8 pt; every key answer whole.

#include <gtest/gtest.h>

#include <algorithm>

#include "pages/key_page.hpp"
#include "support/layout_check.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "template/unicode_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::TempDir;

Template long_texts() {
    return read_template_file(std::filesystem::path(KVILO_SOURCE_DIR) /
                              "tests/worksheet/fixtures/long_texts.json");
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
    draw_worksheet(w.drawn, tpl, prepared, true);
    return w;
}

std::string key_text(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines)
        joined += (joined.empty() ? "" : " ") + std::string(first_code_points(line, KEY_LINE_MAX_CHARS));
    return joined;
}

// Texts of the built-in worksheet (both levels, seed 42) that fit their rooms: they stand where,
// and as, they always stood. Pages from 0; positions in cm.
struct PlacedText {
    int page;
    const char* text;
    double x_cm, y_cm;
    const char* font;
    double size;
    Color fill;
    testing::Align align = testing::Align::left;
};

using testing::Align;

const PlacedText UNCHANGED[] = {
    {0, "Въпроси", 10.5, 24.8, "BG-B", 12, rgb("#0F766E"), Align::centre},
    {0, "бързи", 2, 23.58, "BG", 13, rgb("#000000")},
    {0, "дърво", 13.7333, 21, "BG", 13, rgb("#000000")},
    {1, "лист —", 2, 25.4, "BG", 14, rgb("#111827")},
    {1, "стол —", 11.75, 25.4, "BG", 14, rgb("#111827")},
    {1, "Състави 2 изречения с две от думите:", 2, 22.1, "BG-B", 12, rgb("#111827")},
    {2, "бр□т", 2, 25.4, "BG", 16, rgb("#111827")},
    {2, "кам□к", 11.75, 25.4, "BG", 16, rgb("#111827")},
    {2, "п□т", 11.75, 22.5, "BG", 16, rgb("#111827")},
    {3, "В градината цъфти красива __________.", 2.6, 24.65, "BG", 13, rgb("#0F172A")},
    {3, "• Мария", 14.1, 22.76, "BG", 12, rgb("#000000")},
    {3, "Препиши отговорите на редовете:", 2, 19.75, "BG", 10, rgb("#475569")},
    {4, "1)", 2, 25.5, "BG-B", 11, rgb("#111827")},
    {4, "4)", 2, 21.45, "BG-B", 11, rgb("#111827")},
    {4, "на / Котето / спи / стола .", 2.8, 18.75, "BG", 12, rgb("#0F172A")},
    {5, "Описания:", 9.15, 25.45, "BG-B", 12, rgb("#111827")},
    {5, "3. Там учим.", 9.15, 23.75, "BG", 10, rgb("#000000")},
    {5, "6. С него пишем.", 9.15, 22.1, "BG", 10, rgb("#000000")},
    {6, "В неделя Дани отиде в парка. Той носи топка и играе с приятел.", 2.6, 24.85, "BG", 11.5, rgb("#0F172A")},
    {6, "2. Подчертай глаголите с две черти ( // ).", 2, 20.55, "BG-B", 12, rgb("#111827")},
    {6, "Оцени работата си:  Отлично  /  Много добре  /  Добре  /  Трябва още упражнения", 2, 1.7, "BG", 10, rgb("#475569")},
    {7, "Думи за избор: ходеше, се криеше, бързаше, се усмихваше", 2, 25.7, "BG-B", 11, rgb("#2563EB")},
    {7, "смях —", 11.6, 19.95, "BG", 12, rgb("#111827")},
    {7, "Прочети текста. Попълни празните места с подходящите глаголи.", 2.8, 12.95, "BG", 12.2, rgb("#111827")},
    {8, "Въпроси", 10.5, 24.8, "BG-B", 12, rgb("#0F766E"), Align::centre},
    {8, "блестящи", 2, 23.58, "BG", 13, rgb("#000000")},
    {8, "широко", 13.7333, 21, "BG", 13, rgb("#000000")},
    {9, "планина —", 2, 25.4, "BG", 14, rgb("#111827")},
    {9, "площад —", 11.75, 25.4, "BG", 14, rgb("#111827")},
    {9, "Състави 2 изречения с две от думите:", 2, 22.1, "BG-B", 12, rgb("#111827")},
    {10, "пло□ад", 2, 25.4, "BG", 16, rgb("#111827")},
    {10, "све□лина", 11.75, 25.4, "BG", 16, rgb("#111827")},
    {10, "фла□", 11.75, 22.5, "BG", 16, rgb("#111827")},
    {11, "На небето лети бърз __________.", 2.6, 24.65, "BG", 13, rgb("#0F172A")},
    {11, "• прозорец", 14.1, 23.38, "BG", 12, rgb("#000000")},
    {11, "Препиши отговорите на редовете:", 2, 19.75, "BG", 10, rgb("#475569")},
    {12, "1)", 2, 25.5, "BG-B", 11, rgb("#111827")},
    {12, "4)", 2, 21.45, "BG-B", 11, rgb("#111827")},
    {12, "тръгна / за / бързо / училище . / Сутрин / и / Мария / закуси", 2.8, 18.75, "BG", 12, rgb("#0F172A")},
    {13, "Описания:", 10, 25.45, "BG-B", 12, rgb("#111827")},
    {13, "3. Голямо място в града.", 10, 23.75, "BG", 10, rgb("#000000")},
    {13, "6. Плува по небето.", 10, 22.1, "BG", 10, rgb("#000000")},
    {14, "2. Подчертай глаголите с две черти ( // ).", 2, 20.55, "BG-B", 12, rgb("#111827")},
    {14, "Препис:", 2, 19.75, "BG", 10, rgb("#475569")},
    {14, "Оцени работата си:  Отлично  /  Много добре  /  Добре  /  Трябва още упражнения", 2, 1.7, "BG", 10, rgb("#475569")},
    {15, "Думи за избор: сравняваше, наблюдаваше, пътуваше, обясни", 2, 25.7, "BG-B", 11, rgb("#2563EB")},
    {15, "учене —", 11.6, 19.95, "BG", 12, rgb("#111827")},
    {15, "Прочети текста. Попълни празните места с подходящите глаголи.", 2.8, 12.95, "BG", 12.2, rgb("#111827")},
    {16, "[Ниво 1 (по-лесно)] лист → листа", 2, 26.6, "BG", 10, rgb("#000000")},
    {16, "[Ниво 1 (по-лесно)] сл__нце → слънце (ъ)", 11.1, 25.7, "BG", 10, rgb("#000000")},
    {16, "[Ниво 1 (по-лесно)] п__т → път (ъ)", 11.1, 24.8, "BG", 10, rgb("#000000")},
};

TEST(Layout, TextsThatFitStayWhereTheyStood) {
    const auto w = generate(DEFAULT_TEMPLATE(), "both", 42);
    for (const auto& e : UNCHANGED) {
        const auto on_page = w.drawn.texts_on(e.page);
        const auto drawn = std::find_if(on_page.begin(), on_page.end(),
                                        [&](const auto& t) { return t.text == e.text; });
        ASSERT_NE(drawn, on_page.end()) << e.page << ": " << e.text;
        EXPECT_NEAR(testing::in_cm(drawn->x), e.x_cm, 1e-4) << e.text;
        EXPECT_NEAR(testing::in_cm(drawn->y), e.y_cm, 1e-4) << e.text;
        EXPECT_EQ(drawn->state.font, e.font) << e.text;
        EXPECT_EQ(drawn->state.size, e.size) << e.text;
        EXPECT_EQ(drawn->state.fill, e.fill) << e.text;
        EXPECT_EQ(drawn->align, e.align) << e.text;
    }
}

struct Case {
    const char* name;
    bool long_texts;  // the fixture of long texts, else the built-in template
    const char* which;
    std::int64_t seed;
};

class Layout : public ::testing::TestWithParam<Case> {};

TEST_P(Layout, EveryTextStaysInItsRoom) {
    const auto& c = GetParam();
    const auto w = generate(c.long_texts ? long_texts() : DEFAULT_TEMPLATE(), c.which, c.seed);
    ASSERT_EQ(w.pdf.size(), static_cast<std::size_t>(w.drawn.page));
    const auto faults = testing::layout_faults(w.pdf, w.drawn);
    EXPECT_EQ(faults.count(), 0u) << faults.listing();
    EXPECT_EQ(testing::drawn_key_text(w.drawn, w.exercise_pages), key_text(w.key_lines));
}

INSTANTIATE_TEST_SUITE_P(
    Worksheets, Layout,
    ::testing::Values(Case{"built_in_42", false, "both", 42},
                      Case{"built_in_1", false, "both", 1},
                      Case{"built_in_7", false, "both", 7},
                      Case{"built_in_level2_2026", false, "2", 2026},
                      Case{"long_texts_42", true, "both", 42},
                      Case{"long_texts_5", true, "both", 5},
                      Case{"long_texts_level1_9", true, "1", 9}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvilo
