#include "pages/answer_rooms.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/geometry.hpp"

namespace kvilo {
namespace {

const TextFont SENTENCE{"BG", 11.5};

// The runs of underscores of a text, from the left, as whole runs.
std::vector<std::string> runs_in(const std::string& text) {
    std::vector<std::string> runs;
    for (auto at = text.find("__"); at != std::string::npos;) {
        const auto end = std::min(text.find_first_not_of('_', at), text.size());
        runs.push_back(text.substr(at, end - at));
        at = text.find("__", end);
    }
    return runs;
}

// Everything but the runs of underscores, each run shown as one "_".
std::string without_runs(const std::string& text) {
    std::string rest;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_' && i > 0 && text[i - 1] == '_')
            continue;
        rest += text[i];
    }
    return rest;
}

// A gap narrower than its answer grows until the answer fits inside it with 0.1 cm to spare on
// either side; one wide enough, and one with no answer, stays; the rest of the text is untouched.
TEST(WithRoomForAnswers, GapsGrowToHoldTheirAnswersInOrderAcrossTheTexts) {
    const std::vector<std::string> texts = {
        "Тя __________ двата текста внимателно.",
        "Без празно място.",
        "Никол ____ книжките, а __________________________ ги подреди. ___ и __",
    };
    const std::vector<std::string> answers = {"сравняваше", "подреди", "тя", "и"};
    const auto grown = with_room_for_answers(SENTENCE, texts, answers);
    ASSERT_EQ(grown.size(), texts.size());

    std::vector<std::string> before;
    std::vector<std::string> after;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        EXPECT_EQ(without_runs(grown[t]), without_runs(texts[t]));
        for (const auto& run : runs_in(texts[t]))
            before.push_back(run);
        for (const auto& run : runs_in(grown[t]))
            after.push_back(run);
    }
    ASSERT_EQ(after.size(), before.size());
    const double underscore = width_of(SENTENCE, "_");
    for (std::size_t g = 0; g < after.size(); ++g) {
        const double room = width_of(SENTENCE, after[g]);
        if (g < answers.size()) {
            const double needed = width_of(SENTENCE, answers[g]) + 2 * cm(0.1);
            EXPECT_GE(room, needed) << answers[g];
            // No longer than it must be.
            if (after[g].size() > before[g].size())
                EXPECT_LT(room - underscore, needed) << answers[g];
        } else {
            EXPECT_EQ(after[g], before[g]) << "a gap without an answer";
        }
    }
    EXPECT_EQ(after[2], before[2]) << "a gap already wide enough";
    EXPECT_GT(after[0].size(), before[0].size());
}

// An answer to a text set under 10 pt is written at 10 pt, and its gap grows for that size.
TEST(WithRoomForAnswers, AnswersToSmallTextsNeedRoomAt10Pt) {
    const TextFont small{"BG", 8};
    const auto grown = with_room_for_answers(small, std::vector<std::string>{"а __ б"},
                                             std::vector<std::string>{"наблюдаваше"});
    EXPECT_GE(width_of(small, runs_in(grown[0]).front()),
              width_of({"BG", 10}, "наблюдаваше") + 2 * cm(0.1));
}

TEST(FillIn, EachSquareTakesTheLettersWidthAndThePiecesFollow) {
    const TextFont font{"BG", 16};
    const auto filled = fill_in(font, "а□б□", "ш");
    const double a = width_of(font, "а");
    const double sh = width_of(font, "ш");
    ASSERT_EQ(filled.pieces.size(), 2u);
    EXPECT_EQ(filled.pieces[0].first, 0);
    EXPECT_EQ(filled.pieces[0].second, "а");
    EXPECT_DOUBLE_EQ(filled.pieces[1].first, a + sh);
    EXPECT_EQ(filled.pieces[1].second, "б");
    ASSERT_EQ(filled.letters.size(), 2u);
    EXPECT_DOUBLE_EQ(filled.letters[0], a);
    EXPECT_DOUBLE_EQ(filled.letters[1], a + sh + width_of(font, "б"));

    const auto none = fill_in(font, "без", "ш");
    EXPECT_TRUE(none.letters.empty());
    ASSERT_EQ(none.pieces.size(), 1u);
    EXPECT_EQ(none.pieces[0].second, "без");
}

}  // namespace
}  // namespace kvilo
