/*
 * Pins how text is split at a separator, joined again and given a dash, with empty pieces kept at
 * each step.
 */
#include "pages/text_pieces.hpp"

#include <gtest/gtest.h>

namespace kvilo {
namespace {

using Texts = std::vector<std::string>;

TEST(SplitText, KeepsEmptyPiecesAtEitherEndAndBetween) {
    struct Case {
        std::string text;
        Texts pieces;
    };
    // A text with n separators gives n + 1 pieces: an empty text is one empty piece, and a lone
    // separator gives two. Spaces stay with their piece.
    const Case cases[] = {
        {"", {""}},
        {"без разделител", {"без разделител"}},
        {"а|б", {"а", "б"}},
        {"а||б", {"а", "", "б"}},
        {"|а|", {"", "а", ""}},
        {"|", {"", ""}},
        {" а | б ", {" а ", " б "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_text(c.text, '|'), c.pieces) << c.text;
    }
    // A newline at the end leaves an empty last piece.
    EXPECT_EQ(split_text("ред 1\nред 2\n", '\n'), (Texts{"ред 1", "ред 2", ""}));
}

TEST(JoinTexts, PutsTheSeparatorBetweenPiecesOnly) {
    EXPECT_EQ(join_texts(Texts{}, ", "), "");
    EXPECT_EQ(join_texts(Texts{"тича"}, ", "), "тича");
    EXPECT_EQ(join_texts(Texts{"тича", "", "не вчесваше"}, ", "), "тича, , не вчесваше");
    EXPECT_EQ(join_texts(Texts{"а", "б", "?"}, " / "), "а / б / ?");
}

TEST(WithDash, AddsASpaceAndAnEmDash) {
    EXPECT_EQ(with_dash(Texts{"котка", ""}), (Texts{"котка —", " —"}));
}

}  // namespace
}  // namespace kvilo
