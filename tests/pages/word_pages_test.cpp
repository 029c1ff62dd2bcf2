/*
 * Draws the match, number and missing-letter pages on a RecordingCanvas and checks frames, texts,
 * highlights and answer lines in centimetres. The match page gets its questions through the test
 * context and its words as an argument, which is why drawn_match takes both lists; the other two
 * pages get a single list of entries. Several tests lean on drawing order: on the match page the
 * frame comes before the highlights, and the heading before the questions and then the words. The
 * last test gives each page unsuitable values and compares the refusals.
 */
#include "pages/word_pages.hpp"

#include <gtest/gtest.h>

#include "support/page_checks.hpp"
#include "support/test_context.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

const Json& questions() {
    return DEFAULT_TEMPLATE()["questions"];
}

Json match_items(int n) {
    // Starting from an array makes n = 0 an empty list; a default Json would stay null, which is
    // not a list.
    Json items = Json::array();
    for (int i = 1; i <= n; ++i)
        items.push_back({"дума" + std::to_string(i), "noun"});
    return items;
}

RecordingCanvas drawn_match(const Json& qs, const Json& items) {
    RecordingCanvas c;
    page_match(test_context(c, nullptr, {}, qs), {LEVEL, 1, 17}, items);
    return c;
}

TEST(WordPages, EachPageHasItsOwnFrame) {
    struct Case {
        std::function<void(RecordingCanvas&)> draw;
        PageFrame frame;
    };
    const Case cases[] = {
        {[](RecordingCanvas& c) {
             page_match(test_context(c, nullptr, {}, questions()), {LEVEL, 1, 17}, match_items(12));
         },
         {"Свържи думите с подходящия въпрос", 1, "Свържи думите с подходящия въпрос."}},
        {[](RecordingCanvas& c) {
             page_number(test_context(c), {LEVEL, 2, 17}, Json::array());
         },
         {"Ед. и мн. число на съществителни", 2, "Промени числото. Запиши."}},
        {[](RecordingCanvas& c) {
             page_ortho(test_context(c), {LEVEL, 3, 17}, Json::array());
         },
         {"Допълни липсващата буква", 3, "Допълни липсващата буква. Препиши думите."}},
    };
    // pn rises with each case, so the table has to list the pages in the order 1, 2, 3 that its
    // draw functions use. The empty lists show that the number and ortho pages draw their frame
    // without entries.
    int pn = 1;
    for (const auto& k : cases) {
        RecordingCanvas c;
        k.draw(c);
        expect_page_frame(c, k.frame, pn++, 17);
    }
}

Json numbered_questions(int n) {
    Json qs = Json::array();
    for (int i = 1; i <= n; ++i)
        qs.push_back("Въпрос " + std::to_string(i) + "?");
    return qs;
}

TEST(MatchPage, SixQuestionsFitTheFrameAsItIs) {
    const auto c = drawn_match(numbered_questions(6), match_items(12));
    const auto frames = shapes_of(c, Shape::round_rect);
    ASSERT_FALSE(frames.empty());
    // Six highlights end at 24.3 - 5 * 0.92 - 0.75 = 18.95, and 0.3 cm of padding under them still
    // stays above the bottom at 18.3, so the frame keeps its height of 7.2.
    expect_frame(frames[0], {7.8 + 0.2 / 3, 18.3, 5.2 + 0.2 / 3, 7.2, rgb("#0F766E")});
    expect_text(content_texts(c)[0],
                {"Въпроси", 10.5, 24.8, "BG-B", 12, rgb("#0F766E"), Align::centre});
}

// The middle of DejaVu Sans's box, from its descender to its ascender, in font sizes.
constexpr double BOX_MIDDLE_EM = (1901.0 - 483.0) / 2 / 2048;

// Highlights 0.92 cm apart from 24.3 cm down, each question centred in its own; the frame grows
// to hold them all, 0.3 cm below the last, as far as it keeps from its sides.
TEST(MatchPage, MoreQuestionsGrowTheFrameAndStayCentredInTheirHighlights) {
    // Seven is the first count to pass the bottom at 18.3: 24.3 - 6 * 0.92 - 0.75 - 0.3 = 17.73.
    // Twenty-four is the last to fit at full size, as its frame ends at 2.09, while one more would
    // end at 1.17, under the 2.0 cm limit.
    for (const int n : {7, 8, 24}) {
        const Json qs = numbered_questions(n);
        const auto c = drawn_match(qs, match_items(12));
        const auto shapes = shapes_of(c, Shape::round_rect);
        ASSERT_EQ(shapes.size(), 1u + n);
        const double last_bottom = 24.3 - (n - 1) * 0.92 - 0.75;
        expect_frame(shapes[0], {7.8 + 0.2 / 3, last_bottom - 0.3, 5.2 + 0.2 / 3,
                                 25.5 - last_bottom + 0.3, rgb("#0F766E")});
        EXPECT_GE(in_cm(shapes[0].y), 2.0) << n;
        const auto texts = content_texts(c);
        for (int k = 0; k < n; ++k) {
            const double top = 24.3 - k * 0.92;
            const auto& h = shapes[1 + k];
            EXPECT_NEAR(in_cm(h.x), 8.1 + 0.2 / 3, EPS);
            EXPECT_NEAR(in_cm(h.y), top - 0.75, EPS);
            EXPECT_NEAR(in_cm(h.w), 4.6 + 0.2 / 3, EPS);
            EXPECT_NEAR(in_cm(h.h), 0.75, EPS);
            EXPECT_EQ(h.radius, 8);
            EXPECT_TRUE(h.fill);
            EXPECT_FALSE(h.stroke);
            EXPECT_EQ(h.state.fill, rgb("#E8F5F2"));
            // Half of 0.75 down is the highlight's middle, and the baseline lies below that by the
            // middle of the font's box, 0.346 * 12 pt or about 0.15 cm: the first question stands
            // at about 23.78.
            const double baseline = top - 0.375 - in_cm(BOX_MIDDLE_EM * 12);
            expect_text(texts[1 + k],
                        {qs[k], 10.5, baseline, "BG", 12, rgb("#0F172A"), Align::centre});
        }
    }
}

// Thirty questions would reach the footer at 12 pt: the list is set smaller, pitch, highlights
// and size together, and still stands inside its frame above the footer. Forty do not fit even
// at 8 pt: those that fit are drawn, and the page says so.
TEST(MatchPage, AListTooLongForThePageIsSetSmallerAndWhatDoesNotFitIsReported) {
    const struct {
        int count;
        std::size_t drawn;
        FitWarnings warnings;
    } cases[] = {
        {30, 30, {}},
        {40,
         36,
         {"Стр. 1 („Свържи думите с подходящия въпрос“, " + LEVEL +
          "): въпросите не се побират в рамката"}},
    };
    for (const auto& k : cases) {
        RecordingCanvas c;
        FitWarnings warnings;
        page_match(test_context(c, &warnings, {}, numbered_questions(k.count)), {LEVEL, 1, 17},
                   match_items(12));
        EXPECT_EQ(warnings, k.warnings) << k.count;
        const auto shapes = shapes_of(c, Shape::round_rect);
        ASSERT_EQ(shapes.size(), 1 + k.drawn) << k.count;
        const auto& frame = shapes[0];
        EXPECT_GE(frame.y, cm(2.0)) << k.count;
        const auto texts = content_texts(c);
        // Index 0 is the heading, so the size comes from the first question, and the others must
        // share it exactly.
        const double size = texts[1].state.size;
        EXPECT_LT(size, 12) << k.count;
        EXPECT_GE(size, 8) << k.count;
        for (std::size_t i = 1; i < shapes.size(); ++i) {
            const auto& h = shapes[i];
            EXPECT_GE(h.y, frame.y + cm(0.3) - EPS) << i;
            EXPECT_LE(h.y + h.h, frame.y + frame.h) << i;
            // Highlights and pitch shrink in step with the font: at 9 pt a highlight would be 0.75
            // * 9 / 12 = 0.5625 cm high and the pitch 0.69 cm. The padding under the last one must
            // still be at least 0.3 cm.
            EXPECT_NEAR(h.h, cm(0.75) * size / 12, EPS);
            if (i > 1)
                EXPECT_NEAR(shapes[i - 1].y - h.y, cm(0.92) * size / 12, EPS);
            const auto& q = texts[i];
            EXPECT_EQ(q.state.size, size);
            EXPECT_NEAR(q.y, h.y + h.h / 2 - BOX_MIDDLE_EM * size, EPS) << q.text;
        }
    }
}

TEST(MatchPage, TwelveWordsInTheOuterColumnsWithoutTheirTags) {
    const auto c = drawn_match(Json::array({"Какво?"}), match_items(13));
    const auto texts = content_texts(c);
    std::vector<TextAt> expected;
    for (int j = 0; j < 12; ++j) {
        expected.push_back({"дума" + std::to_string(j + 1), j < 6 ? 2.0 : 13.6 + 0.4 / 3,
                            25.3 - (j % 6) * 0.86, "BG", 13, BLACK});
    }
    // Skips the heading and the one question. Thirteen words are given, but expected holds only
    // twelve.
    expect_texts({texts.begin() + 2, texts.end()}, expected);
}

TEST(MatchPage, FewerWordsFillTheLeftColumnFirst) {
    const auto c = drawn_match(Json::array(), match_items(7));
    const auto texts = content_texts(c);
    // The heading and seven words: with no questions, indexes 1 to 6 fill the left column and
    // index 7 starts the right one at the top.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_NEAR(in_cm(texts[6].x), 2.0, EPS);
    EXPECT_NEAR(in_cm(texts[7].x), 13.6 + 0.4 / 3, EPS);
    EXPECT_NEAR(in_cm(texts[7].y), 25.3, EPS);
}

TEST(NumberPage, SingularsWithAnswerLinesThenTheSentenceTask) {
    // Json::array is needed here: each inner list is a pair beginning with a string, and a plain
    // brace list of such pairs would become an object.
    const Json pairs = Json::array({{"книга", "книги"},
                                    {"лист", "листа"},
                                    {"котка", "котки"},
                                    {"стол", "столове"},
                                    {"куче", "кучета"}});
    RecordingCanvas c;
    page_number(test_context(c), {LEVEL, 2, 17}, pairs);
    // Of five pairs two go left and three right, so the odd one lands in the right column. Only
    // the first word of a pair is drawn.
    expect_texts(content_texts(c),
                 {{"книга —", 2, 25.4, "BG", 14, TASK_INK},
                  {"лист —", 2, 24.05, "BG", 14, TASK_INK},
                  {"котка —", 11.75, 25.4, "BG", 14, TASK_INK},
                  {"стол —", 11.75, 24.05, "BG", 14, TASK_INK},
                  {"куче —", 11.75, 22.7, "BG", 14, TASK_INK},
                  {"Състави 2 изречения с две от думите:", 2, 22.1, "BG-B", 12, TASK_INK}});
    std::vector<RuleAt> rules = {{4.6, 8.95, 25.5},
                                 {4.6, 8.95, 24.15},
                                 {14.35, 18.7, 25.5},
                                 {14.35, 18.7, 24.15},
                                 {14.35, 18.7, 22.8}};
    for (const auto& sentence_line : full_width_rules(21.5, 4))
        rules.push_back(sentence_line);
    expect_rules(c, rules);
    EXPECT_EQ(c.state.fill, BLACK);
}

TEST(OrthoPage, PatternsShowSquaresWithAnswerLines) {
    struct Case {
        std::string pattern, shown;
    };
    // Underscores are taken two at a time from the left, and each two become a square. A single
    // one stays, so three give a square and an underscore.
    const Case cases[] = {
        {"бр__т", "бр□т"}, {"____", "□□"}, {"п___т", "п□_т"},    {"без", "без"},
        {"_а_", "_а_"},    {"__", "□"},    {"a__b__c", "a□b□c"},
    };
    Json words = Json::array();
    for (const auto& k : cases)
        words.push_back({k.pattern, "а", "дума"});
    RecordingCanvas c;
    page_ortho(test_context(c), {LEVEL, 3, 17}, words);

    std::vector<TextAt> expected;
    std::vector<RuleAt> rules;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Seven words split into three on the left and four on the right; index 6 is row 3 of the
        // right column, at 25.4 - 3 * 1.45 = 21.05.
        const double x = i < 3 ? 2 : 11.75;
        const double y = 25.4 - (i < 3 ? i : i - 3) * 1.45;
        expected.push_back({cases[i].shown, x, y, "BG", 16, TASK_INK});
        rules.push_back({x + 5.2, x + 6.95, y + 0.1});
    }
    expect_texts(content_texts(c), expected);
    expect_rules(c, rules);
}

TEST(WordPages, RefuseValuesTheyCannotDraw) {
    const std::string match = fault_on("Свържи думите с подходящия въпрос");
    const std::string number = fault_on("Ед. и мн. число на съществителни");
    const std::string ortho = fault_on("Допълни липсващата буква");
    Json bad_word = match_items(12);
    bad_word[4][0] = 5;
    // A word beyond the twelve drawn is not checked, so the page still accepts this list.
    Json thirteenth_bad = match_items(12);
    thirteenth_bad.push_back({nullptr, "noun"});
    struct Case {
        std::function<void(RecordingCanvas&)> draw;
        std::string message;
    };
    const Case cases[] = {
        {[&](RecordingCanvas& c) {
             page_match(test_context(c, nullptr, {}, "Какво?"), {LEVEL, 1, 17}, match_items(12));
         },
         match + "questions трябва да е списък."},
        {[&](RecordingCanvas& c) {
             page_match(test_context(c, nullptr, {}, {"Какво?", 1}), {LEVEL, 1, 17},
                        match_items(12));
         },
         match + "въпрос 2 трябва да е текст."},
        {[&](RecordingCanvas& c) {
             page_match(test_context(c, nullptr, {}, questions()), {LEVEL, 1, 17}, Json::object());
         },
         match + "match_pool трябва да е списък."},
        {[&](RecordingCanvas& c) {
             page_match(test_context(c, nullptr, {}, questions()), {LEVEL, 1, 17}, bad_word);
         },
         match + "дума 5 трябва да е текст."},
        {[&](RecordingCanvas& c) {
             // The entry is a bare string where a list with the word first is expected.
             page_match(test_context(c, nullptr, {}, questions()), {LEVEL, 1, 17}, {"дума"});
         },
         match + "дума 1 трябва да е текст."},
        {[&](RecordingCanvas& c) {
             page_match(test_context(c, nullptr, {}, questions()), {LEVEL, 1, 17}, thirteenth_bad);
         },
         "(drawn)"},
        {[&](RecordingCanvas& c) {
             page_number(test_context(c), {LEVEL, 2, 17}, nullptr);
         },
         number + "number_pairs трябва да е списък."},
        {[&](RecordingCanvas& c) {
             // The leading true keeps this from becoming an object, as it would if both pairs
             // began with a string.
             page_number(test_context(c), {LEVEL, 2, 17}, {{"книга", "книги"}, {true, "x"}});
         },
         number + "дума 2 трябва да е текст."},
        {[&](RecordingCanvas& c) {
             // An empty pair has no first word and is refused with the same message as a first
             // word of the wrong type.
             page_number(test_context(c), {LEVEL, 2, 17}, Json::array({Json::array()}));
         },
         number + "дума 1 трябва да е текст."},
        {[&](RecordingCanvas& c) {
             page_ortho(test_context(c), {LEVEL, 3, 17}, "бр__т");
         },
         ortho + "ortho_words трябва да е списък."},
        {[&](RecordingCanvas& c) {
             page_ortho(test_context(c), {LEVEL, 3, 17}, {{{"бр__т"}, "а", "брат"}});
         },
         ortho + "образец 1 трябва да е текст."},
    };
    for (const auto& k : cases) {
        RecordingCanvas c;
        EXPECT_EQ(failure_of([&] { k.draw(c); }), k.message);
    }
}

}  // namespace
}  // namespace kvilo
