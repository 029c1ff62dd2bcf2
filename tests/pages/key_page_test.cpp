#include "pages/key_page.hpp"

#include <gtest/gtest.h>

#include "pdf/font_registry.hpp"
#include "support/recording_canvas.hpp"

namespace kvilo {
namespace {

using testing::in_cm;
using testing::RecordingCanvas;

std::vector<std::string> numbered_lines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("ред " + std::to_string(i));
    return lines;
}

// The key lines only, without the frame's texts: the four of the header band open every page.
std::vector<testing::DrawnText> key_texts(const RecordingCanvas& c) {
    std::vector<testing::DrawnText> lines;
    for (int p = 0; p <= c.page; ++p) {
        const auto on_page = c.texts_on(p);
        lines.insert(lines.end(), on_page.begin() + std::min<std::size_t>(4, on_page.size()),
                     on_page.end());
    }
    return lines;
}

TEST(KeyPage, FrameWithKeyLabelAndFooter) {
    RecordingCanvas c;
    page_key(c, "BG", "BG-B", 17, 17, lay_out_key("BG", {}));
    EXPECT_EQ(c.text("Ключ (за учителя)").state.size, 11.3);
    EXPECT_EQ(c.text("Ключ").state.font, "BG-B");
    EXPECT_EQ(c.text("Стр. 17/17").state.size, 9.5);
    EXPECT_EQ(c.text("УПРАЖНЕНИЯ ПО БЪЛГАРСКИ ЕЗИК").state.size, 16);
    EXPECT_TRUE(key_texts(c).empty());
}

TEST(KeyPage, LinesAlternateRowByRow) {
    struct Case {
        int lines;
        int index;  // from 0
        double x_cm, y_cm;
    };
    for (const auto& c :
         {Case{1, 0, 2, 26.6}, Case{3, 1, 11.1, 26.6}, Case{3, 2, 2, 26.15}, Case{72, 70, 2, 10.85},
          Case{72, 71, 11.1, 10.85}, Case{110, 108, 2, 2.3}, Case{110, 109, 11.1, 2.3}}) {
        RecordingCanvas canvas;
        page_key(canvas, "BG", "BG-B", 1, 1, lay_out_key("BG", numbered_lines(c.lines)));
        const auto drawn = key_texts(canvas);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.lines));
        const auto& t = drawn[c.index];
        EXPECT_EQ(t.text, "ред " + std::to_string(c.index + 1));
        EXPECT_NEAR(in_cm(t.x), c.x_cm, 1e-9) << c.lines << "/" << c.index;
        EXPECT_NEAR(in_cm(t.y), c.y_cm, 1e-9) << c.lines << "/" << c.index;
        EXPECT_EQ(t.state.fill, BLACK);
        EXPECT_EQ(t.state.font, "BG");
    }
}

TEST(KeyPage, ContinuesOnAFurtherPageWhenTheRowsRunOut) {
    EXPECT_EQ(lay_out_key("BG", numbered_lines(110)).pages, 1);
    EXPECT_EQ(lay_out_key("BG", numbered_lines(111)).pages, 2);
    EXPECT_EQ(lay_out_key("BG", {}).pages, 1);

    RecordingCanvas c;
    page_key(c, "BG", "BG-B", 16, 17, lay_out_key("BG", numbered_lines(150)));
    // The key ends its first page itself; the caller ends the last.
    EXPECT_EQ(c.page, 1);
    const auto drawn = key_texts(c);
    ASSERT_EQ(drawn.size(), 150u);
    EXPECT_EQ(drawn[109].page, 0);
    const auto& first_on_next = drawn[110];
    EXPECT_EQ(first_on_next.text, "ред 111");
    EXPECT_EQ(first_on_next.page, 1);
    EXPECT_NEAR(in_cm(first_on_next.x), 2, 1e-9);
    EXPECT_NEAR(in_cm(first_on_next.y), 26.6, 1e-9);
    EXPECT_NEAR(in_cm(drawn[111].x), 11.1, 1e-9);
    EXPECT_EQ(drawn.back().text, "ред 150");
    // The same header, numbered on.
    const auto next_page = c.texts_on(1);
    EXPECT_EQ(next_page[1].text, "Ключ (за учителя)");
    EXPECT_EQ(next_page[2].text, "Ключ");
    EXPECT_EQ(next_page[3].text, "Стр. 17/17");
    EXPECT_EQ(c.texts_on(0)[3].text, "Стр. 16/17");
}

// A line wider than its 7.9 cm column breaks at spaces, its continuation lines 0.4 cm in, on the
// rows' pitch; the column whose next baseline is higher takes the next line, a tie goes left.
TEST(KeyPage, LongLinesBreakWithinTheirColumnAndTheColumnsStayBalanced) {
    const std::string long_line =
        "[Ниво 1 (по-лесно)] (текст) изтръпна, разбра, сложи, заплака, капеха, задушаваха, "
        "прибра, усети, засветиха";
    RecordingCanvas c;
    page_key(c, "BG", "BG-B", 1, 1, lay_out_key("BG", {long_line, "а", "б", "в", "г"}));
    const auto drawn = key_texts(c);
    ASSERT_EQ(drawn.size(), 3u + 4);
    std::string rebuilt;
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(in_cm(drawn[k].x), k == 0 ? 2 : 2.4, 1e-9);
        EXPECT_NEAR(in_cm(drawn[k].y), 26.6 - 0.45 * k, 1e-9);
        EXPECT_LE(drawn[k].x + text_width("BG", 10, drawn[k].text), cm(9.9) + 1e-9);
        EXPECT_EQ(drawn[k].state.size, 10);
        rebuilt += (k ? " " : "") + drawn[k].text;
    }
    EXPECT_EQ(rebuilt, long_line);
    // а, б and в go right while the left column's next baseline (25.25 cm) is lower; г takes the
    // left one on the tie at 25.25 cm.
    const struct {
        const char* text;
        double x_cm, y_cm;
    } rest[] = {{"а", 11.1, 26.6}, {"б", 11.1, 26.15}, {"в", 11.1, 25.7}, {"г", 2, 25.25}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[3 + i].text, rest[i].text);
        EXPECT_NEAR(in_cm(drawn[3 + i].x), rest[i].x_cm, 1e-9) << rest[i].text;
        EXPECT_NEAR(in_cm(drawn[3 + i].y), rest[i].y_cm, 1e-9) << rest[i].text;
    }
}

// No line loses its end, however long: a crossword clue of ordinary length, a text with many
// gaps, and a line taller than a whole column, which goes on at the top of the next key page.
TEST(KeyPage, EveryLineIsDrawnWhole) {
    std::string many_gaps = "[Ниво 1 (по-лесно)] (текст) ";
    for (int i = 1; i <= 14; ++i)
        many_gaps += (i > 1 ? ", " : "") + std::string("отговор") + std::to_string(i);
    const std::string long_clue =
        "[Ниво 2 (по-трудно)] Голяма сграда с много прозорци, в която "
        "учениците се учат да четат, пишат и смятат всеки ден → котка";
    std::string column_and_more;
    for (int i = 1; i <= 400; ++i)
        column_and_more += (i > 1 ? " " : "") + std::string("дума") + std::to_string(i);
    struct Case {
        std::string line;
        int pages;
    };
    for (const auto& c : {Case{many_gaps, 1}, Case{long_clue, 1}, Case{column_and_more, 2}}) {
        ASSERT_GT(c.line.size(), 140u);
        RecordingCanvas canvas;
        const auto key = lay_out_key("BG", {c.line, "след него"});
        page_key(canvas, "BG", "BG-B", 1, key.pages, key);
        EXPECT_EQ(key.pages, c.pages);
        const auto drawn = key_texts(canvas);
        ASSERT_GE(drawn.size(), 2u);
        std::string rebuilt;
        for (std::size_t k = 0; k + 1 < drawn.size(); ++k) {
            rebuilt += (k ? " " : "") + drawn[k].text;
            EXPECT_GE(drawn[k].y, cm(2.2) - 1e-9) << drawn[k].text;
            EXPECT_LE(drawn[k].x + text_width("BG", drawn[k].state.size, drawn[k].text),
                      (drawn[k].x < cm(11) ? cm(9.9) : cm(19)) + 1e-9)
                << drawn[k].text;
        }
        EXPECT_EQ(rebuilt, c.line);
        EXPECT_EQ(drawn.back().text, "след него");
        EXPECT_EQ(drawn.back().page, c.pages - 1);
    }
}

// "( // )" shows the pupil two strokes; broken across lines, "( //" and ")." read as something
// else. The instruction is lengthened a word at a time, so that a break falls everywhere near it.
TEST(KeyByTask, BracketsOfAMarkStayOnOneLine) {
    std::string title = "Подчертай глаголите с две черти ( // ).";
    std::vector<std::string> titles;
    for (int i = 0; i < 24; ++i) {
        title = "дума " + title;
        titles.push_back(title);
    }
    std::vector<KeyLevel> levels{{"Ниво 1 (по-лесно)", {}}};
    for (const auto& t : titles)
        levels[0].tasks.push_back({1, t, {"отговор"}});
    const auto key = lay_out_key("BG", "BG-B", levels);
    std::size_t marks = 0;
    std::size_t bold_lines = 0;
    for (const auto& line : key.placed) {
        EXPECT_FALSE(line.text.starts_with(")")) << line.text;
        bold_lines += line.bold ? 1 : 0;
        if (line.text.find("//") == std::string::npos)
            continue;
        ++marks;
        EXPECT_NE(line.text.find("(\u00A0//\u00A0)"), std::string::npos) << line.text;
    }
    EXPECT_EQ(marks, titles.size());
    // The longer instructions are broken: the level's heading and one line a title are fewer.
    EXPECT_GT(bold_lines, titles.size() + 1);
}

// A task's heading stands in the same column as its first answer, however long that answer: the
// tasks before it are added one at a time, so that each heading comes to a column's foot.
TEST(KeyByTask, ATaskHeadingStandsInTheColumnOfItsFirstAnswer) {
    const std::string long_answer =
        "ден ↔ нощ, дълъг ↔ къс, бял ↔ черен, висок ↔ нисък, нов ↔ стар, топъл ↔ студен, "
        "горе ↔ долу, бърз ↔ бавен";
    for (int tasks = 1; tasks <= 60; ++tasks) {
        std::vector<KeyLevel> levels{{"Ниво 1 (по-лесно)", {}}};
        for (int t = 1; t <= tasks; ++t)
            levels[0].tasks.push_back(
                {t, "Свържи думите с противоположно значение.", {long_answer, "отговор"}});
        const auto key = lay_out_key("BG", "BG-B", levels);
        const auto column = [](const KeyText& line) {
            return std::pair(line.page, line.x < PAGE_W / 2);
        };
        for (std::size_t i = 1; i + 1 < key.placed.size(); ++i) {
            if (key.placed[i].bold && !key.placed[i + 1].bold) {
                EXPECT_EQ(column(key.placed[i]), column(key.placed[i + 1]))
                    << tasks << " tasks: " << key.placed[i].text;
            }
        }
    }
}

// A line's size is the largest, up to 10 pt, at which its widest unbreakable piece fits a
// continuation line (7.5 cm); a one-letter word goes with the word after it. Under 8 pt the line
// stands at 8 pt and is reported.
TEST(KeyPage, ALineShrinksUntilItsWidestPieceFitsAContinuationLine) {
    const double room = cm(7.5);
    const std::string long_word(25, 'm');
    const std::string longer_word(40, 'm');
    const struct {
        std::string line;
        std::string widest;  // empty when the line keeps 10 pt
        bool reported;
    } cases[] = {
        {"кратък ред", "", false},
        // Wider than a continuation line as a whole, yet every piece fits it.
        {"[Ниво 1] " + std::string(15, 'm') + " " + std::string(15, 'm'), "", false},
        {"ред " + long_word + " край", long_word, false},
        {"ред в " + long_word, "в " + long_word, false},
        {"ред " + longer_word, longer_word, true},
    };
    ASSERT_GT(text_width("BG", 10, cases[1].line), room);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        if (!k.widest.empty()) {
            // The case needs shrinking, and to 8 pt or less exactly when it is reported.
            ASSERT_GT(text_width("BG", 10, k.widest), room);
            ASSERT_EQ(text_width("BG", 8, k.widest) > room, k.reported);
        }
        const KeyLayout key = lay_out_key("BG", {k.line});
        ASSERT_FALSE(key.placed.empty());
        const double expected =
            k.reported ? 8
            : k.widest.empty() ? 10
                               : 10 * room / text_width("BG", 10, k.widest);
        for (const auto& placed : key.placed)
            EXPECT_DOUBLE_EQ(placed.size, expected);
        EXPECT_EQ(key.not_fitting.size(), k.reported ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kvilo
