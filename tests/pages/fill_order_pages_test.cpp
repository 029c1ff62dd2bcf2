/*
 * Draws the fill-in page and the sentence-ordering page on a recording canvas and compares the
 * recorded texts, frames and rules with positions worked out here in centimetres. The fill-in
 * tests go from the default lists to wrapped sentences, longer lists and finally lists that must
 * be set smaller. The ordering tests run a second random source with the page's seed, so the
 * expected lines depend on both sides shuffling the same parts in the same order. The last test
 * feeds both pages values of the wrong type and checks the message.
 */
#include "pages/fill_order_pages.hpp"

#include <gtest/gtest.h>

#include "pdf/font_registry.hpp"
#include "support/page_checks.hpp"
#include "support/test_context.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

const Color SENTENCE_INK = rgb("#0F172A");
const Color BANK_BLUE = rgb("#2563EB");

// Returns the canvas itself, so a test can read its texts, shapes and final state after the page
// is done. The numbers are page 4 of 17, as the frame check repeats.
RecordingCanvas drawn_fill(const Json& pack) {
    RecordingCanvas c;
    page_fill_text(test_context(c), {LEVEL, 4, 17}, pack);
    return c;
}

std::vector<TextAt> bank_texts(const std::vector<std::string>& words) {
    std::vector<TextAt> texts;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The words stand 0.62 cm apart from 24.0 down, so the third is at 22.76. The index is
        // multiplied by a double, so the subtraction is not done in unsigned numbers.
        texts.push_back({"• " + words[i], 14.1, 24.0 - i * 0.62, "BG", 12, BLACK});
    }
    return texts;
}

TEST(FillTextPage, DefaultPackInItsFramesWithSixAnswerLines) {
    const Json& pack = DEFAULT_TEMPLATE()["level2"]["filltext"];
    const auto c = drawn_fill(pack);
    expect_page_frame(c, {"Попълни думи в изречения", 4, "Попълни изреченията с думи от банката."},
                      4, 17);

    // The frames come in drawing order, sentences first and bank second. Both have their top at
    // 20.65 + 4.9 = 25.55 cm, the edge that stays put when they grow.
    const auto frames = shapes_of(c, Shape::round_rect);
    ASSERT_EQ(frames.size(), 2u);
    expect_frame(frames[0], {2, 20.65, 11, 4.9, BANK_BLUE});
    expect_frame(frames[1], {13.6, 20.65, 5.4, 4.9, BANK_BLUE});

    // The order matters, here and for the indices in the later tests: sentences, the bank's title,
    // its words, then the caption above the answer lines. The title is centred in its frame at
    // 13.6 + 5.4 / 2 = 16.3.
    std::vector<TextAt> expected = {
        {pack["sent"][0], 2.6, 24.65, "BG", 13, SENTENCE_INK},
        {pack["sent"][1], 2.6, 23.35, "BG", 13, SENTENCE_INK},
        {pack["sent"][2], 2.6, 22.05, "BG", 13, SENTENCE_INK},
        {"Банка думи", 16.3, 24.85, "BG-B", 12, BANK_BLUE, Align::centre},
    };
    for (const auto& t : bank_texts(pack["bank"]))
        expected.push_back(t);
    expected.push_back({"Препиши отговорите на редовете:", 2, 19.75, "BG", 10, rgb("#475569")});
    expect_texts(content_texts(c), expected);
    expect_rules(c, full_width_rules(19.25, 6));
    EXPECT_EQ(c.state.fill, BLACK);
}

// The level-1 sentences are wider than the 9.8 cm inside their frame: each breaks at a space
// into two lines, and the sentence after it moves down by the second line.
TEST(FillTextPage, WideSentencesBreakInsideTheirFrame) {
    const Json& pack = DEFAULT_TEMPLATE()["level1"]["filltext"];
    const auto texts = content_texts(drawn_fill(pack));
    // Five sentence lines, the bank's title, six words and the caption.
    ASSERT_EQ(texts.size(), 5u + 1 + 6 + 1);
    // A wrapped line follows 1.2 times the font size below: 15.6 pt, about 0.55 cm, against 1.3 cm
    // between sentences.
    const double continuation = in_cm(1.2 * 13);
    // The first sentence fits on one line and the other two take two each. The third starts one
    // continuation lower than its usual 22.05, at about 21.50, and its second line stands at about
    // 20.95.
    const struct {
        std::size_t sentence;
        double y_cm;
    } lines[] = {{0, 24.65},
                 {1, 23.35},
                 {1, 23.35 - continuation},
                 {2, 22.05 - continuation},
                 {2, 22.05 - 2 * continuation}};
    std::vector<std::string> rebuilt(3);
    for (std::size_t i = 0; i < 5; ++i) {
        // The text is compared with itself, so this checks only place, font and colour; the
        // wording is checked once the sentences are rebuilt.
        expect_text(texts[i], {texts[i].text, 2.6, lines[i].y_cm, "BG", 13, SENTENCE_INK});
        // The right limit is the text's left edge at 2.6 cm plus the 9.8 cm of room.
        EXPECT_LE(texts[i].x + text_width("BG", 13, texts[i].text), cm(12.4)) << texts[i].text;
        auto& sentence = rebuilt[lines[i].sentence];
        // Joins the pieces with the space at which the line was broken, so a lost or doubled
        // character shows up against the pack.
        sentence += (sentence.empty() ? "" : " ") + texts[i].text;
    }
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(rebuilt[k], pack["sent"][k]);
    // The bank beside them is as it was.
    expect_texts({texts.begin() + 6, texts.begin() + 12}, bank_texts(pack["bank"]));
}

// Where a frame's bottom edge lies under a last line at `baseline_cm` in `size` pt: its
// descenders and then 0.1 cm of padding above the edge.
double frame_bottom_under(double baseline_cm, double size) {
    // For a 13 pt line at 19.45 cm the descenders take 3.9 pt, about 0.14 cm, and the edge comes
    // to about 19.21.
    return baseline_cm - in_cm(0.3 * size) - 0.1;
}

TEST(FillTextPage, LongerListsGrowBothFramesAndMoveTheAnswerLinesDown) {
    // One-letter entries cannot wrap, so the 1.3 cm step alone decides where the sentences stand.
    const Json pack = {{"bank", {"а", "б", "в", "г", "д", "е", "ж"}},
                       {"sent", {"1", "2", "3", "4", "5"}},
                       {"ans", Json::array()}};
    const auto c = drawn_fill(pack);
    const auto texts = content_texts(c);
    ASSERT_EQ(texts.size(), 5u + 1 + 7 + 1);
    for (std::size_t i = 0; i < 5; ++i)
        expect_text(texts[i], {pack["sent"][i], 2.6, 24.65 - i * 1.3, "BG", 13, SENTENCE_INK});
    expect_texts({texts.begin() + 6, texts.begin() + 13}, bank_texts(pack["bank"]));
    // The fifth sentence reaches lower than the seventh word: both frames end under it.
    const double bottom = frame_bottom_under(24.65 - 4 * 1.3, 13);
    const auto frames = shapes_of(c, Shape::round_rect);
    ASSERT_EQ(frames.size(), 2u);
    expect_frame(frames[0], {2, bottom, 11, 25.55 - bottom, BANK_BLUE});
    expect_frame(frames[1], {13.6, bottom, 5.4, 25.55 - bottom, BANK_BLUE});
    // Index 13 is the caption, after five sentences, the title and seven words.
    EXPECT_NEAR(in_cm(texts[13].y), bottom - 0.9, EPS);
    expect_rules(c, full_width_rules(bottom - 1.4, 6));
}

// Sixteen sentences would push the answer lines past the footer: the frames grow at most until the
// last answer line stands at 2 cm, and the sentences are set smaller inside them.
TEST(FillTextPage, ListsLongerThanThePageAllowsAreSetSmallerInsideTheGrownFrames) {
    Json sentences = Json::array();
    for (int i = 1; i <= 16; ++i)
        sentences.push_back("Изречение " + std::to_string(i) + ".");
    const Json pack = {{"bank", {"роза"}}, {"sent", sentences}, {"ans", Json::array()}};
    FitWarnings warnings;
    RecordingCanvas c;
    page_fill_text(test_context(c, &warnings), {LEVEL, 4, 17}, pack);
    // Setting the sentences smaller is no reason for a warning as long as they fit.
    EXPECT_TRUE(warnings.empty());
    const auto frames = shapes_of(c, Shape::round_rect);
    ASSERT_EQ(frames.size(), 2u);
    const double bottom = in_cm(frames[0].y);
    // At 13 pt the sixteenth sentence would stand at 24.65 - 15 × 1.3 = 5.15 cm, below the lowest
    // bottom allowed, 7.65. The upper bound shows that the frames did use nearly all the room
    // before the text shrank.
    EXPECT_GE(bottom, 7.65 - EPS);
    EXPECT_LT(bottom, 8.0);
    EXPECT_EQ(frames[1].y, frames[0].y);
    const auto texts = content_texts(c);
    // Still sixteen texts, one for each sentence, which must end above the frame's 0.1 cm of
    // padding.
    expect_shrunk_into_frame({texts.begin(), texts.begin() + 16}, 13, bottom + 0.1);
    expect_rules(c, full_width_rules(bottom - 1.4, 6));
}

// Sentences with the parts they are cut into, and the closing mark that stays last. A mark held
// apart from its word inside a part is shown on it, as the pupil copies it.
struct OrderSentence {
    // The sentence as it is given to the page, with bars between its parts.
    std::string text;
    std::vector<std::string> parts;
    // Empty when no mark is held back. Only a single mark alone in its part is held: "?!" in the
    // table is a part like the others and is shuffled with them.
    std::string held_mark;
};

// The rows cover spaces round the bars, empty parts, which are dropped, and a sentence without
// bars, which stays one part.
const OrderSentence ORDER_SENTENCES[] = {
    {"Мая | рисува | цвете | в | тетрадката .", {"Мая", "рисува", "цвете", "в", "тетрадката."}, ""},
    {"Къде|е|котето|?", {"Къде", "е", "котето"}, "?"},
    {" Ела | тук | при | мен | ! ", {"Ела", "тук", "при", "мен"}, "!"},
    {"Спри | веднага | ?!", {"Спри", "веднага", "?!"}, ""},
    {"а||б|", {"а", "б"}, ""},
    {"Жабата |  | скача .", {"Жабата", "скача."}, ""},
    {"Когато | вали | дъжд , | е | мокро.", {"Когато", "вали", "дъжд,", "е", "мокро."}, ""},
    {"Къде | | е | ? ", {"Къде", "е"}, "?"},
    {"  Цяло изречение без черти . ", {"Цяло изречение без черти."}, ""},
};

// The line each sentence should show, shuffling as the page must: once per sentence, in order,
// never leaving the parts in their order.
std::vector<std::string> expected_lines(RandomSource& rng) {
    std::vector<std::string> lines;
    for (const auto& s : ORDER_SENTENCES) {
        // A copy, since the shuffle works in place and the table is used again for each seed.
        auto parts = s.parts;
        shuffle_out_of_order(parts, rng);
        // Added after the shuffle, so the mark neither moves nor counts as a part. If
        // "Къде|е|котето|?" comes out as е, Къде, котето, the line is "е / Къде / котето / ?".
        if (!s.held_mark.empty())
            parts.push_back(s.held_mark);
        std::string line;
        for (std::size_t i = 0; i < parts.size(); ++i)
            line += (i ? " / " : "") + parts[i];
        lines.push_back(line);
    }
    return lines;
}

// Keeps the table's order, because the page and expected_lines take numbers from their sources
// sentence by sentence.
Json order_texts() {
    Json sentences = Json::array();
    for (const auto& s : ORDER_SENTENCES)
        sentences.push_back(s.text);
    return sentences;
}

TEST(OrderPage, OneShufflePerSentenceInOrderAndNothingElse) {
    for (const std::int64_t seed : {1, 42, 2024}) {
        RandomSource rng(seed);
        // The same seed as the page's source, so both give the same numbers as long as the page
        // asks for them in the same way.
        RandomSource by_hand(seed);
        RecordingCanvas c;
        page_order(test_context(c, rng), {LEVEL, 5, 17}, order_texts());
        const auto lines = expected_lines(by_hand);

        std::vector<TextAt> expected;
        std::vector<RuleAt> rules;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Sentences stand 1.35 cm apart, the second at 24.15, and the writing line is 0.55 cm
            // under each, there at 23.60.
            const double y = 25.5 - i * 1.35;
            expected.push_back({std::to_string(i + 1) + ")", 2, y, "BG-B", 11, rgb("#111827")});
            expected.push_back({lines[i], 2.8, y, "BG", 12, SENTENCE_INK});
            rules.push_back({2, 19, y - 0.55});
        }
        expect_texts(content_texts(c), expected);
        expect_rules(c, rules);
        EXPECT_EQ(c.state.fill, BLACK);
        // The next number agrees only if both sources have been used equally, so an extra or
        // missing draw on the page shows here even when the lines match.
        EXPECT_EQ(rng.below(1u << 30), by_hand.below(1u << 30)) << seed;
    }
}

TEST(OrderPage, ALoneMarkStaysLastWhateverTheSeed) {
    for (std::int64_t seed = 0; seed < 20; ++seed) {
        RandomSource rng(seed);
        RecordingCanvas c;
        page_order(test_context(c, rng), {LEVEL, 5, 17}, Json::array({"а | б | в | г | ?"}));
        // Text 0 is the number "1)" and text 1 the line itself. The ending " / ?" is four bytes of
        // ASCII, so cutting by bytes does not split a Cyrillic letter.
        const std::string line = content_texts(c)[1].text;
        EXPECT_EQ(line.substr(line.size() - 4), " / ?") << line;
    }
}

// A line in its order gives the answer away; one whose parts are all alike has no other order.
TEST(OrderPage, NoLineIsPrintedInItsOrder) {
    // Counts the seeds whose plain shuffle leaves the two parts in order, the ones where the page
    // has to try again.
    int seeds_in_order_once = 0;
    for (std::int64_t seed = 0; seed < 40; ++seed) {
        RandomSource rng(seed);
        RecordingCanvas c;
        page_order(
            test_context(c, rng), {LEVEL, 5, 17},
            Json::array({"Вали | сняг .", "Тони | чете | книга | вечер .", "ха | ха | ха | !"}));
        const auto texts = content_texts(c);
        // Two different parts have just one other order, so the line is the same for each seed.
        EXPECT_EQ(texts[1].text, "сняг. / Вали") << seed;
        EXPECT_NE(texts[3].text, "Тони / чете / книга / вечер.") << seed;
        // Three equal parts have no other order, so here the page must settle for the line as it
        // is and not go on trying.
        EXPECT_EQ(texts[5].text, "ха / ха / ха / !") << seed;
        // The first sentence is the first to use the page's source, so a new source with the same
        // seed gives this shuffle the same numbers to start with.
        RandomSource plain(seed);
        std::vector<std::string> two = {"Вали", "сняг ."};
        plain.shuffle(two);
        seeds_in_order_once += two.front() == "Вали" ? 1 : 0;
    }
    // Without such a seed the loop would pass even if the page shuffled only once.
    EXPECT_GT(seeds_in_order_once, 0) << "no seed tried the redraw";
}

TEST(OrderPage, EachPageHasItsFrame) {
    RandomSource rng(1);
    RecordingCanvas c;
    // An empty list is accepted and still gives the page its frame.
    page_order(test_context(c, rng), {LEVEL, 5, 17}, Json::array());
    expect_page_frame(
        c, {"Подреди думите в изречение", 5, "Подреди думите и препиши изречението правилно."}, 5,
        17);
}

TEST(FillOrderPages, RefuseValuesTheyCannotDraw) {
    const std::string fill = fault_on("Попълни думи в изречения");
    const std::string order = fault_on("Подреди думите в изречение");
    const Json good = DEFAULT_TEMPLATE()["level1"]["filltext"];
    // Changes one member in a copy of the good pack, so each case has a single thing wrong with
    // it.
    const auto with = [&](const char* member, Json value) {
        Json pack = good;
        pack[member] = std::move(value);
        return pack;
    };
    // Taken out by hand, because with() can set a member but not remove one.
    Json no_bank = good;
    no_bank.erase("bank");
    struct Case {
        const char* name;
        Json data;
        bool order_page;
        std::string message;
    };
    // A pack that is a list or null is reported through its sentences, which are checked before
    // the bank. Entries are counted from 1 in the messages, so the number in third place is
    // "изречение 3". The text "(drawn)" stands for a page that raised no error: the answers may
    // hold anything.
    const Case cases[] = {
        {"pack that is a list", Json::array({good}), false,
         fill + "filltext.sent трябва да е списък."},
        {"pack that is null", nullptr, false, fill + "filltext.sent трябва да е списък."},
        {"sentences as one text", with("sent", "изречение"), false,
         fill + "filltext.sent трябва да е списък."},
        {"a sentence that is a number", with("sent", {"а", "б", 3}), false,
         fill + "изречение 3 трябва да е текст."},
        {"no bank", no_bank, false, fill + "filltext.bank трябва да е списък."},
        {"a bank word that is a list", with("bank", {"роза", {"детелина"}}), false,
         fill + "банка: дума 2 трябва да е текст."},
        {"answers are not drawn", with("ans", 5), false, "(drawn)"},
        {"sentences that are an object", Json::object(), true,
         order + "order_sentences трябва да е списък."},
        {"a sentence that is null", Json::array({"а | б", nullptr}), true,
         order + "изречение 2 трябва да е текст."},
    };
    for (const auto& k : cases) {
        // A new canvas and source for each case, so a page that stopped halfway leaves nothing for
        // the next.
        RecordingCanvas c;
        RandomSource rng(1);
        const auto message = failure_of([&] {
            if (k.order_page) {
                page_order(test_context(c, rng), {LEVEL, 5, 17}, k.data);
            } else {
                page_fill_text(test_context(c), {LEVEL, 4, 17}, k.data);
            }
        });
        EXPECT_EQ(message, k.message) << k.name;
    }
}

}  // namespace
}  // namespace kvilo
