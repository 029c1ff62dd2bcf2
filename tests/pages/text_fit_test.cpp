#include "pages/text_fit.hpp"

#include <gtest/gtest.h>

#include "support/recording_canvas.hpp"

namespace kvilo {
namespace {

using testing::in_cm;

constexpr double EPS = 1e-9;
const TextFont REGULAR{"BG", 12};
const std::string SENTENCE =
    "Когато отидохме на поляната зад селото, намерихме една малка детелина.";

TEST(BreakText, ATextThatFitsStaysOneLineAsGiven) {
    const std::string text = "Мая  рисува цвете ";
    const auto lines = break_text(REGULAR, text, width_of(REGULAR, text), cm(1));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], text);
}

TEST(BreakText, BreaksAtSpacesIntoLinesThatFitAndLosesNoWord) {
    for (const double width_cm : {3.0, 5.0, 9.8, 15.0}) {
        const auto lines = break_text(REGULAR, SENTENCE, cm(width_cm), cm(width_cm - 0.4));
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double room = i == 0 ? cm(width_cm) : cm(width_cm - 0.4);
            EXPECT_LE(width_of(REGULAR, lines[i]), room) << width_cm << ": " << lines[i];
            // Greedy: the next line's first word would not have fitted on this one.
            if (i + 1 < lines.size()) {
                const auto next_word = lines[i + 1].substr(0, lines[i + 1].find(' '));
                EXPECT_GT(width_of(REGULAR, lines[i] + " " + next_word), room);
            }
            joined += (i ? " " : "") + lines[i];
        }
        EXPECT_EQ(joined, SENTENCE) << width_cm;
        EXPECT_GT(lines.size(), 1u) << width_cm;
    }
}

TEST(BreakText, AWordWiderThanTheRoomStandsAlone) {
    const auto lines = break_text(REGULAR, "а четирилистна б", cm(1.5), cm(1.5));
    EXPECT_EQ(lines, (std::vector<std::string>{"а", "четирилистна", "б"}));
}

TEST(SizeToFit, KeepsTheSizeWhenItFitsAndShrinksInProportion) {
    const double w = width_of(REGULAR, "приятелство —");
    EXPECT_EQ(size_to_fit(REGULAR, "приятелство —", w), 12);
    const double half = size_to_fit(REGULAR, "приятелство —", w / 2);
    EXPECT_NEAR(half, 6, 1e-9);
    EXPECT_NEAR(width_of({"BG", half}, "приятелство —"), w / 2, 1e-9);
}

TEST(LayOutList, TextsThatFitStandExactlyAtTheirPitch) {
    const std::vector<std::string> texts{"първи", "", "трети"};
    const ListRoom room{cm(2.6), cm(9.8), 0, cm(24.65), cm(1.3), cm(20.65)};
    const auto layout = lay_out_list({"BG", 13}, texts, room);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.size, 13);
    ASSERT_EQ(layout.texts.size(), 3u);
    EXPECT_TRUE(layout.texts[1].lines.empty());
    for (const std::size_t i : {0u, 2u}) {
        ASSERT_EQ(layout.texts[i].lines.size(), 1u);
        EXPECT_EQ(layout.texts[i].lines[0].y, cm(24.65) - i * cm(1.3));
        EXPECT_EQ(layout.texts[i].lines[0].x, cm(2.6));
    }
    EXPECT_EQ(growth(layout, texts.size(), room), 0);
}

TEST(LayOutList, ALongTextBreaksAndMovesTheNextOnesDown) {
    const std::vector<std::string> texts{SENTENCE, "кратко"};
    const ListRoom room{cm(2), cm(6), cm(0.4), cm(20), cm(1), 0};
    const auto layout = lay_out_list(REGULAR, texts, room);
    ASSERT_TRUE(layout.fits);
    const auto& first = layout.texts[0].lines;
    ASSERT_GE(first.size(), 3u);
    const double continuation = 1.2 * 12;
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_NEAR(first[k].y, cm(20) - k * continuation, EPS);
        EXPECT_NEAR(first[k].x, k == 0 ? cm(2) : cm(2.4), EPS);
        EXPECT_LE(first[k].x + width_of(REGULAR, first[k].text), cm(8) + EPS);
    }
    const double grown = (first.size() - 1) * continuation;
    EXPECT_NEAR(layout.texts[1].first_y, cm(19) - grown, EPS);
    EXPECT_NEAR(growth(layout, 2, room), grown, EPS);
}

TEST(LayOutList, AFrameTooShortSetsTheListSmallerSizeAndPitchTogether) {
    const std::vector<std::string> texts{SENTENCE, SENTENCE, SENTENCE};
    // A 3 cm frame under the first baseline.
    const ListRoom room{cm(2.6), cm(9.8), 0, cm(24), cm(1.3), cm(21)};
    const auto layout = lay_out_list({"BG", 13}, texts, room);
    ASSERT_TRUE(layout.fits);
    EXPECT_LT(layout.size, 13);
    EXPECT_GE(layout.size, SMALLEST_TEXT_SIZE);
    const auto& last = layout.texts.back();
    EXPECT_GE(last.last_y - DESCENT_EM * layout.size, cm(21));
    // The pitch between texts shrank with the size.
    EXPECT_NEAR(layout.texts[0].last_y - layout.texts[1].first_y, cm(1.3) * layout.size / 13, EPS);
}

TEST(LayOutList, WhatCannotFitEvenAtEightPointIsLaidOutAsWritten) {
    const std::vector<std::string> texts(40, SENTENCE);
    const ListRoom room{cm(2.6), cm(9.8), 0, cm(24.65), cm(1.3), cm(20.65)};
    const auto layout = lay_out_list({"BG", 13}, texts, room);
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.size, 13);
    ASSERT_EQ(layout.texts.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i) {
        ASSERT_EQ(layout.texts[i].lines.size(), 1u);
        EXPECT_EQ(layout.texts[i].lines[0].text, SENTENCE);
        EXPECT_EQ(layout.texts[i].lines[0].y, cm(24.65) - i * cm(1.3));
    }
}

TEST(FitEntry, MovesTheAnswerLineOrSetsTheTextSmaller) {
    const TextFont font{"BG", 14};
    // A 2.6 cm room before a line that ends at 6.95 cm.
    const EntryRoom room{0, cm(2.6), cm(6.95)};
    struct Case {
        std::string text;
        bool moves;
        bool smaller;
    };
    for (const auto& k :
         {Case{"дете —", false, false}, Case{"планина —", true, false},
          Case{"приятелство —", true, false}, Case{"новогодишна елха на площада —", true, true}}) {
        const auto fit = fit_entry(font, k.text, room);
        EXPECT_TRUE(fit.fits) << k.text;
        EXPECT_EQ(fit.size < 14, k.smaller) << k.text;
        const double text_end = width_of({"BG", fit.size}, k.text);
        if (!k.moves) {
            EXPECT_EQ(fit.line_start, cm(2.6)) << k.text;
            continue;
        }
        EXPECT_NEAR(fit.line_start, text_end + cm(0.3), EPS) << k.text;
        EXPECT_GE(cm(6.95) - fit.line_start, cm(1.5) - EPS) << k.text;
    }
}

TEST(FitEntry, TooLongEvenAtEightPointChangesNothing) {
    const std::string text(60, 'w');
    const auto fit = fit_entry({"BG", 14}, text, {0, cm(2.6), cm(6.95)});
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.size, 14);
    EXPECT_EQ(fit.line_start, cm(2.6));
}

TEST(FitReport, NamesThePlaceAfterItsPage) {
    FitWarnings warnings;
    FitReport("Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно))", &warnings)
        .did_not_fit("изреченията не се побират в рамката");
    EXPECT_EQ(warnings, FitWarnings{"Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): "
                                    "изреченията не се побират в рамката"});
    FitReport("Стр. 1", nullptr).did_not_fit("нищо");
}

}  // namespace
}  // namespace kvilo
