/*
 * Checks how text is made to fit its room: breaking it into lines, laying out lists, moving or
 * shrinking single entries, and reporting what does not fit. The parts build on one another:
 * measured widths decide the breaks, the breaks decide how far a list grows, and that growth
 * decides whether its size must drop. Expected widths are mostly measured with width_of() rather
 * than written down, so the tests follow the metrics of the font. When nothing fits even at the
 * smallest size, the layouts return the original size with `fits` false and leave it to the caller
 * to report.
 */
#include "pages/text_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "support/recording_canvas.hpp"

namespace kvilo {
namespace {

using testing::in_cm;

constexpr double EPS = 1e-9;
const TextFont REGULAR{"BG", 12};
const std::string SENTENCE =
    "Когато отидохме на поляната зад селото, намерихме една малка детелина.";

TEST(BreakText, ATextThatFitsStaysOneLineAsGiven) {
    // The double space and the space at the end must survive: a text that fits is handed back as
    // it is, not rebuilt from its words. The room equals the measured width, so an exact fit
    // counts as fitting.
    const std::string text = "Мая  рисува цвете ";
    const auto lines = break_text(REGULAR, text, width_of(REGULAR, text), cm(1));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], text);
}

TEST(BreakText, BreaksAtSpacesIntoLinesThatFitAndLosesNoWord) {
    for (const double width_cm : {3.0, 5.0, 9.8, 15.0}) {
        // The first width is for the first line, the second for all later ones, narrower here by a
        // 0.4 cm indent.
        const auto lines = break_text(REGULAR, SENTENCE, cm(width_cm), cm(width_cm - 0.4));
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double room = i == 0 ? cm(width_cm) : cm(width_cm - 0.4);
            EXPECT_LE(width_of(REGULAR, lines[i]), room) << width_cm << ": " << lines[i];
            // Greedy: the next line's first word would not have fitted on this one.
            if (i + 1 < lines.size()) {
                // A line of one word has no space, and substr() then takes all of it. The sentence
                // has no one-letter words, so its next word is also the next unbreakable piece.
                const auto next_word = lines[i + 1].substr(0, lines[i + 1].find(' '));
                EXPECT_GT(width_of(REGULAR, lines[i] + " " + next_word), room);
            }
            joined += (i ? " " : "") + lines[i];
        }
        // A break swallows exactly one space; joining the lines with single spaces must give back
        // the text.
        EXPECT_EQ(joined, SENTENCE) << width_cm;
        EXPECT_GT(lines.size(), 1u) << width_cm;
    }
}

// A room exactly as wide as the first words, measured whole, holds them and no more.
TEST(BreakText, ARoomAsWideAsTheFirstWordsHoldsThemExactly) {
    const std::vector<std::string> words = {"Когато", "отидохме", "на поляната", "зад", "селото,"};
    std::string text = words[0];
    for (std::size_t i = 1; i < words.size(); ++i)
        text += " " + words[i];
    std::string first = words[0];
    // Stops before the last word, so that something is left for the second line. For k = 1 the
    // room is the width of "Когато отидохме". A width added up word by word could come out a
    // rounding error larger than this and push the last word down.
    for (std::size_t k = 1; k + 1 < words.size(); ++k) {
        first += " " + words[k];
        const auto lines = break_text(REGULAR, text, width_of(REGULAR, first), cm(20));
        ASSERT_EQ(lines.size(), 2u) << first;
        EXPECT_EQ(lines[0], first);
    }
}

TEST(BreakText, AWordWiderThanTheRoomStandsAlone) {
    // A word is not split between letters. It overflows its 1.5 cm line, so a caller that cannot
    // allow this has to choose a smaller size.
    const auto lines = break_text(REGULAR, "ах четирилистна бе", cm(1.5), cm(1.5));
    EXPECT_EQ(lines, (std::vector<std::string>{"ах", "четирилистна", "бе"}));
}

TEST(UnbreakablePieces, AOneLetterWordGoesWithTheWordAfterIt) {
    const struct {
        std::string text;
        // The edge cases: "Я," with its comma is no one-letter word and may end a line; a final
        // "и" has nothing to join; extra spaces after a one-letter word stay inside the piece.
        // Elsewhere a double space yields an empty piece, so joining the pieces with single spaces
        // restores the text. Letters are counted, not bytes, as a Cyrillic letter takes two bytes
        // in UTF-8.
        std::vector<std::string_view> pieces;
    } cases[] = {
        {"Голямо място в града.", {"Голямо", "място", "в града."}},
        {"Тече и има бряг.", {"Тече", "и има", "бряг."}},
        {"С него пишем.", {"С него", "пишем."}},
        {"мама и в  града", {"мама", "и в  града"}},
        {"Я, ела у дома", {"Я,", "ела", "у дома"}},
        {"тук и", {"тук", "и"}},
        {"а  б", {"а  б"}},
        {"ах  бе", {"ах", "", "бе"}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(unbreakable_pieces(k.text), k.pieces) << k.text;
}

// Greedy breaking would end these lines on "в", "и", "с", "а", "к", "у", "о" or "я".
TEST(BreakText, NoLineEndsInAOneLetterWord) {
    const std::string texts[] = {
        "Сутринта учениците пристигнаха на площада. Те разгледаха фонтана и направиха снимки.",
        "Голямо място в града, където живеят много хора с кучета и котки, а също и птици.",
        "Отидохме к морето у баба о пролетта я видяхме и се върнахме в къщи с влак.",
    };
    const std::string one_letter[] = {"в", "с", "к", "у", "и", "а", "о", "я",
                                      "В", "С", "К", "У", "И", "А", "О", "Я"};
    for (const auto& text : texts) {
        // Steps of 0.1 cm move the breaks through the text, so that they come near the one-letter
        // words in many positions.
        for (double width_cm = 2.5; width_cm <= 16; width_cm += 0.1) {
            const auto lines = break_text(REGULAR, text, cm(width_cm), cm(width_cm - 0.4));
            std::string joined;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Without a space rfind() returns npos, and npos + 1 wraps to 0, which takes the
                // whole line as the last word.
                const auto last_word = lines[i].substr(lines[i].rfind(' ') + 1);
                if (i + 1 < lines.size()) {
                    EXPECT_EQ(std::count(std::begin(one_letter), std::end(one_letter), last_word),
                              0)
                        << width_cm << ": " << lines[i];
                }
                joined += (i ? " " : "") + lines[i];
            }
            EXPECT_EQ(joined, text) << width_cm;
        }
    }
}

TEST(SizeToFit, KeepsTheSizeWhenItFitsAndShrinksInProportion) {
    const double w = width_of(REGULAR, "приятелство —");
    EXPECT_EQ(size_to_fit(REGULAR, "приятелство —", w), 12);
    const double half = size_to_fit(REGULAR, "приятелство —", w / 2);
    // Width grows in proportion to size, so half the room gives 12 / 2 = 6. There is no lower
    // limit at 8 pt here; callers have to check for it themselves.
    EXPECT_NEAR(half, 6, 1e-9);
    EXPECT_NEAR(width_of({"BG", half}, "приятелство —"), w / 2, 1e-9);
}

TEST(LayOutList, TextsThatFitStandExactlyAtTheirPitch) {
    const std::vector<std::string> texts{"първи", "", "трети"};
    // In order: left edge, width, indent of continuation lines, first baseline, pitch between
    // texts, bottom of the frame.
    const ListRoom room{cm(2.6), cm(9.8), 0, cm(24.65), cm(1.3), cm(20.65)};
    const auto layout = lay_out_list({"BG", 13}, texts, room);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.size, 13);
    ASSERT_EQ(layout.texts.size(), 3u);
    // An empty text has no lines but keeps its place: the third text still stands two pitches
    // down, at 24.65 - 2.6 = 22.05 cm.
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
    // With the bottom at 0 the height is no limit, so only the breaking is tested.
    const ListRoom room{cm(2), cm(6), cm(0.4), cm(20), cm(1), 0};
    const auto layout = lay_out_list(REGULAR, texts, room);
    ASSERT_TRUE(layout.fits);
    const auto& first = layout.texts[0].lines;
    ASSERT_GE(first.size(), 3u);
    // Lines within one text are 1.2 times the font size apart, 14.4 points at 12 pt, closer than
    // the 1 cm between texts.
    const double continuation = 1.2 * 12;
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_NEAR(first[k].y, cm(20) - k * continuation, EPS);
        EXPECT_NEAR(first[k].x, k == 0 ? cm(2) : cm(2.4), EPS);
        // The right edge is 2 + 6 = 8 cm for every line, so the indent leaves continuation lines
        // only 5.6 cm.
        EXPECT_LE(first[k].x + width_of(REGULAR, first[k].text), cm(8) + EPS);
    }
    // Only the lines after the first push the next text down: three lines would add 2 * 14.4 =
    // 28.8 points to the usual 1 cm pitch.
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
    // The bottom limits the descenders, not the baseline, so the depth of the last line counts as
    // well.
    EXPECT_GE(last.last_y - DESCENT_EM * layout.size, cm(21));
    // The pitch between texts shrank with the size.
    EXPECT_NEAR(layout.texts[0].last_y - layout.texts[1].first_y, cm(1.3) * layout.size / 13, EPS);
}

TEST(LayOutList, WhatCannotFitEvenAtEightPointIsLaidOutAsWritten) {
    // Even at 8 pt the pitch is 0.8 cm, and 39 of them need about 31 cm where the frame has 4.
    const std::vector<std::string> texts(40, SENTENCE);
    const ListRoom room{cm(2.6), cm(9.8), 0, cm(24.65), cm(1.3), cm(20.65)};
    const auto layout = lay_out_list({"BG", 13}, texts, room);
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.size, 13);
    ASSERT_EQ(layout.texts.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i) {
        // A failed layout does not break the texts either: each comes back as a single line at the
        // full pitch, running out of its room.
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
    // The line may start later but keeps at least 1.5 cm, after a gap of 0.3 cm. Text can
    // therefore reach 6.95 - 1.5 - 0.3 = 5.15 cm before it has to be set smaller.
    for (const auto& k :
         {Case{"дете —", false, false}, Case{"планина —", true, false},
          Case{"приятелство —", true, false}, Case{"новогодишна елха на площада —", true, true}}) {
        const auto fit = fit_entry(font, k.text, room);
        EXPECT_TRUE(fit.fits) << k.text;
        EXPECT_EQ(fit.size < 14, k.smaller) << k.text;
        // The text starts at 0, so its width is also where it ends.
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

TEST(LayOutGrowingList, TheRoomGrowsBeforeTheListIsSetSmaller) {
    std::vector<std::string> texts;
    for (int i = 1; i <= 8; ++i)
        texts.push_back("ред " + std::to_string(i));
    const ListRoom room{cm(2.6), cm(15.8), 0, cm(24.85), cm(0.62), cm(21.55)};
    const TextFont font{"BG", 11.5};
    // Eight lines end at about 20.39 cm, below the frame's 21.55, while six end at about 21.63 and
    // fit.
    const double last_bottom = cm(24.85 - 7 * 0.62) - 0.3 * 11.5;

    // Six lines fit as they are: the same layout as without growing.
    const std::span six(texts.data(), 6);
    const auto fitting = lay_out_growing_list(font, six, room, cm(2));
    EXPECT_EQ(fitting.bottom, room.bottom);
    EXPECT_EQ(fitting.size, lay_out_list(font, six, room).size);
    EXPECT_EQ(fitting.next_y, lay_out_list(font, six, room).next_y);

    // Room enough: it grows just as far as the list needs. Not enough: the list is set smaller,
    // at the largest size that the room reaching down to `lowest` holds.
    const struct {
        double lowest;
        // The second case allows exactly the depth needed and must keep the size; at 21 cm about
        // 0.6 cm is missing.
        bool smaller;
    } cases[] = {{cm(2), false}, {last_bottom, false}, {cm(21), true}};
    for (const auto& k : cases) {
        const auto layout = lay_out_growing_list(font, texts, room, k.lowest);
        EXPECT_TRUE(layout.fits);
        EXPECT_EQ(layout.size < 11.5, k.smaller) << in_cm(k.lowest);
        // The frame ends right under the last descender, not at the lowest place allowed.
        EXPECT_NEAR(layout.bottom, layout.texts.back().last_y - 0.3 * layout.size, 1e-9);
        EXPECT_GE(layout.bottom, k.lowest) << in_cm(k.lowest);
        if (k.smaller) {
            // Shows that the size found is the largest to within 0.25 pt: a list starting that
            // much larger, its pitch scaled to match, has to shrink again.
            const TextFont larger{"BG", layout.size + 0.25};
            ListRoom at_larger = room;
            at_larger.bottom = k.lowest;
            at_larger.pitch = room.pitch * larger.size / 11.5;
            EXPECT_LT(lay_out_list(larger, texts, at_larger).size, larger.size);
        }
    }
    // Nothing fits even at 8 pt: the room has grown as far as allowed.
    ListRoom short_room = room;
    short_room.bottom = cm(23);
    // At 8 pt the eight lines still reach down to about 21.75 cm, below the 22.5 allowed.
    const auto too_long = lay_out_growing_list(font, texts, short_room, cm(22.5));
    EXPECT_FALSE(too_long.fits);
    EXPECT_EQ(too_long.bottom, cm(22.5));
}

TEST(BoxMiddle, HalfwayBetweenTheFontsDescenderAndAscender) {
    // DejaVu Sans: ascender 1901, descender -483, 2048 units a font size.
    EXPECT_NEAR(box_middle({"BG", 12}), (1901.0 - 483.0) / 2 / 2048 * 12, 1e-9);
}

TEST(QuotedInWarning, QuotesAtMostSixtyCharacters) {
    // Sixty characters but 61 bytes, since "щ" takes two in UTF-8; a limit counted in bytes would
    // already cut it.
    const std::string sixty = "щ" + std::string(59, 'w');
    EXPECT_EQ(quoted_in_warning(sixty), "„" + sixty + "“");
    // The ellipsis comes on top of the sixty characters and appears only when something was cut.
    EXPECT_EQ(quoted_in_warning(sixty + "ъ"), "„" + sixty + "…“");
    EXPECT_EQ(quoted_in_warning(std::string(10000, 'w')), "„" + std::string(60, 'w') + "…“");
    EXPECT_EQ(quoted_in_warning(""), "„“");
}

TEST(FitReport, NamesThePlaceAfterItsPage) {
    FitWarnings warnings;
    FitReport("Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно))", &warnings)
        .did_not_fit("изреченията не се побират в рамката");
    EXPECT_EQ(warnings, FitWarnings{"Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно)): "
                                    "изреченията не се побират в рамката"});
    // A null list drops the message, so drawing code can report without checking whether warnings
    // are collected.
    FitReport("Стр. 1", nullptr).did_not_fit("нищо");
}

}  // namespace
}  // namespace kvilo
