/*
 * Checks the syllables page and the noun gender page, plain or solved, through what they leave on
 * a RecordingCanvas. For a solved copy the context also carries an AnswerRooms, and the tests read
 * the answers from its texts instead of from the canvas. The gender tests share one list of nouns,
 * whose order decides the order of the answers within a column.
 */
#include "pages/word_sort_pages.hpp"

#include <gtest/gtest.h>

#include "pages/answer_rooms.hpp"
#include "support/page_checks.hpp"
#include "support/test_context.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

TEST(SyllablesPage, EachWordStandsWholeBeforeALongLineAndTheSolvedCopySplitsIt) {
    RecordingCanvas c;
    AnswerRooms rooms;
    // The words come in with hyphens between the syllables. The canvas must show them joined,
    // while the answer keeps the hyphens; "стол" has one syllable and is the same in both.
    page_syllables(test_context(c, nullptr, solved_into(rooms)), {LEVEL, 10, 17},
                   {"у-чи-ли-ще", "мо-лив", "стол"});
    expect_page_frame(c, {"Решение: Срички", 1, "Раздели думите на срички."}, 10, 17);
    expect_texts(content_texts(c), {{"училище", 2, 25.15, "BG", 16, TASK_INK},
                                    {"молив", 2, 23.25, "BG", 16, TASK_INK},
                                    {"стол", 2, 21.35, "BG", 16, TASK_INK}});
    // Each rule is given as left end, right end and height, 0.1 cm above the baseline of its word.
    expect_rules(c, {{7.2, 18.7, 25.25}, {7.2, 18.7, 23.35}, {7.2, 18.7, 21.45}});
    ASSERT_EQ(rooms.texts.size(), 3u);
    EXPECT_EQ(rooms.texts[0].text, "у-чи-ли-ще");
    EXPECT_EQ(rooms.texts[2].text, "стол");
    // The answer starts 0.05 cm after the left end of the line at 7.2.
    EXPECT_NEAR(in_cm(rooms.texts[1].x), 7.25, EPS);
}

// One masculine, four feminine and one neuter noun, mixed so that grouping them changes their
// order.
const Json NOUNS = Json::array(
    {{"книга", "f"}, {"стол", "m"}, {"море", "n"}, {"роза", "f"}, {"маса", "f"}, {"ябълка", "f"}});

TEST(GenderPage, TheNounsStandInAFrameAboveThreeHeadedColumnsOfLines) {
    RecordingCanvas c;
    page_gender_nouns(test_context(c), {LEVEL, 12, 17}, NOUNS);
    expect_page_frame(c, {"Род на съществителните", 1, "Подреди думите в три групи."}, 12, 17);
    const auto texts = content_texts(c);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "книга     стол     море     роза     маса     ябълка");
    // Three columns share 17 cm less two gaps of 0.8 cm, about 5.13 cm each. The middle column's
    // centre then falls at 2 + 5.93 + 2.57 = 10.5 cm, the middle of a 21 cm page.
    const double column_w = (17 - 1.6) / 3;
    const std::string headings[] = {"един", "една", "едно"};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(texts[1 + g].text, headings[g]);
        EXPECT_EQ(texts[1 + g].align, Align::centre);
        EXPECT_NEAR(in_cm(texts[1 + g].x), 2 + g * (column_w + 0.8) + column_w / 2, EPS);
    }
    // As many lines in each column as the largest group has nouns: four feminine ones.
    const auto lines = shapes_of(c, Shape::line);
    // Four lines in each of three columns, although two of the groups hold a single noun.
    ASSERT_EQ(lines.size(), 12u);
    const auto frame = shapes_of(c, Shape::round_rect).at(0);
    // Heights grow upwards, so the larger y is the frame's place above the headings.
    EXPECT_GT(in_cm(frame.y), in_cm(texts[1].y));
}

TEST(GenderPage, TheSolvedCopyWritesEachNounInItsColumnInTheOrderShown) {
    RecordingCanvas c;
    AnswerRooms rooms;
    page_gender_nouns(test_context(c, nullptr, solved_into(rooms)), {LEVEL, 12, 17}, NOUNS);
    std::vector<std::string> written;
    for (const auto& answer : rooms.texts)
        written.push_back(answer.text);
    // Answers come column by column, masculine, feminine, neuter, and keep the order of NOUNS
    // within a column. The indexes below rest on this: 0 is "стол", 1 to 4 are the feminine nouns,
    // 5 is "море".
    EXPECT_EQ(written,
              (std::vector<std::string>{"стол", "книга", "роза", "маса", "ябълка", "море"}));
    // One column a gender, each noun on the next line down.
    const double column_w = cm((17 - 1.6) / 3);
    EXPECT_LT(rooms.texts[0].x, cm(2) + column_w);
    EXPECT_GT(rooms.texts[1].x, cm(2) + column_w);
    EXPECT_LT(rooms.texts[1].x, cm(2) + 2 * column_w + cm(0.8));
    // "книга" stands one line, 1.2 cm, above "роза".
    EXPECT_NEAR(rooms.texts[1].y - rooms.texts[2].y, cm(1.2), EPS);
    EXPECT_GT(rooms.texts[5].x, cm(2) + 2 * column_w + cm(1.6));
}

TEST(GenderPage, AValueThatIsNoTextNamesItsPlace) {
    RecordingCanvas c;
    // The second noun has a number for its gender; the message counts nouns from 1, hence "род 2".
    EXPECT_EQ(failure_of([&] {
                  page_gender_nouns(test_context(c), {LEVEL, 12, 17},
                                    Json::array({{"книга", "f"}, {"стол", 1}}));
              }),
              fault_on("Род на съществителните") + "род 2 трябва да е текст.");
}

}  // namespace
}  // namespace kvilo
