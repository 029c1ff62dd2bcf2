/*
 * Draws the two sentence exercises, end marks and capital letters, and checks the pupil's page and
 * the answers of the solved copy side by side. The page function records its drawing on the
 * canvas, while the context made with solved_into() collects in AnswerRooms what the solved copy
 * writes and where. Both pages take their sentences as Json and derive from them the text shown to
 * the pupil as well as the answer. A value that is not a text must fail with a message naming the
 * page and the sentence.
 */
#include "pages/sentence_pages.hpp"

#include <gtest/gtest.h>

#include "pages/answer_rooms.hpp"
#include "support/page_checks.hpp"
#include "support/test_context.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

// The last entry has outer spaces and three marks: the spaces are dropped and the marks stay
// together as one answer, giving "Ура" and "!!!".
const Json MARKED = {"Къде отиваш?", "Днес вали сняг.", "Колко е красиво!", " Ура!!! "};

TEST(SentenceMarksPage, EachSentenceStandsWithoutItsMarksBeforeABoxForThem) {
    RecordingCanvas c;
    AnswerRooms rooms;
    page_sentence_marks(test_context(c, nullptr, solved_into(rooms)), {LEVEL, 9, 17}, MARKED);
    expect_page_frame(c,
                      {"Решение: Знаци в края на изречението", 1,
                       "Постави точка, въпросителен или удивителен знак."},
                      9, 17);
    const auto texts = content_texts(c);
    const std::vector<std::string> shown = {"Къде отиваш", "Днес вали сняг", "Колко е красиво",
                                            "Ура"};
    const std::vector<std::string> marks = {"?", ".", "!", "!!!"};
    const auto boxes = shapes_of(c, Shape::round_rect);
    // Each sentence gives two texts, its number at 2 * i and its words at 2 * i + 1.
    ASSERT_EQ(texts.size(), 2 * shown.size());
    ASSERT_EQ(boxes.size(), shown.size());
    ASSERT_EQ(rooms.texts.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Sentences stand 2 cm apart: 25.05, 23.05, 21.05 and 19.05 cm.
        const double baseline = 25.05 - 2.0 * static_cast<double>(i);
        expect_text(texts[2 * i], {std::to_string(i + 1) + ")", 2, baseline, "BG-B", 12, TASK_INK});
        expect_text(texts[2 * i + 1], {shown[i], 2.8, baseline, "BG", 14, rgb("#0F172A")});
        // The box follows the measured end of its own sentence, 0.25 cm after it, so the boxes do
        // not line up in a column.
        const double end = 2.8 + in_cm(width_of({"BG", 14}, shown[i]));
        EXPECT_NEAR(in_cm(boxes[i].x), end + 0.25, EPS) << shown[i];
        EXPECT_NEAR(in_cm(boxes[i].y), baseline - 0.3, EPS) << shown[i];
        EXPECT_NEAR(in_cm(boxes[i].w), 0.9, EPS);
        // The solved copy writes the marks in the middle of the box.
        EXPECT_EQ(rooms.texts[i].text, marks[i]);
        // 0.45 is half of the box's 0.9 cm width.
        EXPECT_NEAR(in_cm(rooms.texts[i].x), end + 0.25 + 0.45, EPS);
    }
}

TEST(SentenceMarksPage, ALongSentenceIsSetSmallerAndKeepsItsBoxOnThePage) {
    RecordingCanvas c;
    FitWarnings warnings;
    page_sentence_marks(test_context(c, &warnings), {LEVEL, 9, 17},
                        {"Вчера баба и дядо ни разказаха една дълга и интересна приказка за "
                         "таралеж?"});
    // Setting the sentence smaller is enough here, so nothing is reported.
    EXPECT_TRUE(warnings.empty());
    const auto sentence = content_texts(c).at(1);
    EXPECT_LT(sentence.state.size, 14);
    const auto box = shapes_of(c, Shape::round_rect).at(0);
    // 19 cm is the page width of 21 less the 2 cm margin; the room for the sentence has to leave
    // space for the gap and the box.
    EXPECT_LE(in_cm(box.x + box.w), 19 + EPS);
}

TEST(CapitalsPage, EachSentenceStandsInSmallLettersOverItsLine) {
    RecordingCanvas c;
    AnswerRooms rooms;
    const Json sentences = {"Иван и Мария отидоха в София.", "Моята котка се казва Мара."};
    page_capitals(test_context(c, nullptr, solved_into(rooms)), {LEVEL, 11, 17}, sentences);
    expect_page_frame(c, {"Решение: Главни букви", 1, "Препиши, като поставиш главните букви."}, 11,
                      17);
    const auto texts = content_texts(c);
    ASSERT_EQ(texts.size(), 4u);
    // Every capital goes, in names as well as at the start, while the full stop stays.
    EXPECT_EQ(texts[1].text, "иван и мария отидоха в софия.");
    EXPECT_EQ(texts[3].text, "моята котка се казва мара.");
    EXPECT_NEAR(in_cm(texts[3].y), 25.05 - 3.0, EPS);
    // Each rule lies 1.3 cm under its sentence, at 23.75 and 20.75 cm, and the next sentence
    // starts 3 cm below the one before.
    expect_rules(c, {{2.8, 19, 25.05 - 1.3}, {2.8, 19, 22.05 - 1.3}});
    // The solved copy writes each sentence as the template has it, on its line.
    ASSERT_EQ(rooms.texts.size(), 2u);
    EXPECT_EQ(rooms.texts[0].text, "Иван и Мария отидоха в София.");
    // The answer's baseline lies just above the rule, between 23.75 and 24.05 cm.
    EXPECT_GT(rooms.texts[0].y, cm(25.05 - 1.3));
    EXPECT_LT(rooms.texts[0].y, cm(25.05 - 1.3) + cm(0.3));
}

TEST(SentencePages, AValueThatIsNoTextNamesItsPageAndPlace) {
    const struct {
        // Both pages have the same signature, so one loop can check them through a function
        // pointer.
        void (*draw)(const PageContext&, const PageAt&, const Json&);
        std::string subtitle;
    } pages[] = {{page_sentence_marks, "Знаци в края на изречението"},
                 {page_capitals, "Главни букви"}};
    for (const auto& page : pages) {
        RecordingCanvas c;
        EXPECT_EQ(failure_of([&] {
                      // The first sentence is valid and the number 3 comes second, so the message
                      // must count sentences from 1.
                      page.draw(test_context(c), {LEVEL, 9, 17}, {"Вали.", 3});
                  }),
                  fault_on(page.subtitle) + "изречение 2 трябва да е текст.");
    }
}

}  // namespace
}  // namespace kvilo
