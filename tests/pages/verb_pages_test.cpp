/*
 * Draws the two verb pages on a RecordingCanvas and checks texts, frames and ruled lines against
 * positions in centimetres. drawn_copy and drawn_mix run a page and return the canvas;
 * content_texts and shapes_of then pick out what is compared, often by its place in the drawing
 * order. The mix page takes its content from the built-in template, changed by a test where it
 * needs a special case. That page also shuffles, so its tests hold the random source and can
 * repeat its steps. The last test feeds both pages unsuitable values and compares the messages.
 */
#include "pages/verb_pages.hpp"

#include <gtest/gtest.h>

#include "pdf/font_registry.hpp"
#include "support/page_checks.hpp"
#include "support/test_context.hpp"
#include "template/default_template.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

const Color TEAL = rgb("#0F766E");
const Color GREY = rgb("#475569");
const Color COPY_INK = rgb("#0F172A");

const Json& level1() {
    return DEFAULT_TEMPLATE()["level1"];
}

// The first n elements of a level's list, as the plan hands them over.
Json first(const char* member, std::size_t n) {
    // n must not exceed the length of the list, as begin() + n is not checked against its end. The
    // elements are copied, so a test may change them without touching the template.
    const Json& all = level1()[member];
    return Json(std::vector<Json>(all.begin(), all.begin() + n));
}

RecordingCanvas drawn_copy(const Json& text) {
    RecordingCanvas c;
    page_verb_copy_underline(test_context(c), {LEVEL, 7, 17}, text);
    return c;
}

TEST(CopyPage, TextInItsFrameThenTheUnderlineTaskAndTheCopyLines) {
    const auto c = drawn_copy("Първи ред.\nВтори ред.\nТрети ред.");
    expect_page_frame(c, {"Глагол – препис и подчертаване", 1, "Препиши текста вярно и красиво."},
                      7, 17);
    const auto frames = shapes_of(c, Shape::round_rect);
    ASSERT_EQ(frames.size(), 1u);
    // The numbers are left, bottom, width and height, so the frame's top is 21.45 + 4.2 = 25.65
    // and the first baseline lies 0.8 cm below it.
    expect_frame(frames[0], {2, 21.45, 17, 4.2, TEAL});

    expect_texts(content_texts(c),
                 {{"Първи ред.", 2.6, 24.85, "BG", 11.5, COPY_INK},
                  {"Втори ред.", 2.6, 24.23, "BG", 11.5, COPY_INK},
                  {"Трети ред.", 2.6, 23.61, "BG", 11.5, COPY_INK},
                  {"2. Подчертай глаголите с две черти ( // ).", 2, 20.55, "BG-B", 12, TASK_INK},
                  {"Препис:", 2, 19.75, "BG", 10, GREY},
                  {"Оцени работата си:  Отлично  /  Много добре  /  Добре  /  Трябва още "
                   "упражнения",
                   2, 1.7, "BG", 10, GREY}});
    expect_rules(c, full_width_rules(19.25, 10));
    EXPECT_EQ(c.state.fill, BLACK);
}

TEST(CopyPage, LinesThatFitKeepTheirPitchAndEmptyOnesDrawNothing) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, double>> lines;  // text, baseline in cm
    };
    // Baselines are 24.85 minus 0.62 for each line before, empty ones included: in the second case
    // the third line stands at 23.61 and 24.23 stays bare. Six lines end at 21.75 and still leave
    // room for descenders and padding above the bottom at 21.45; a seventh, at 21.13, would not.
    const Case cases[] = {
        {"Един дълъг ред без нов ред, който не се пренася, колкото и да е дълъг.",
         {{"Един дълъг ред без нов ред, който не се пренася, колкото и да е дълъг.", 24.85}}},
        {"а\n\nв\n", {{"а", 24.85}, {"в", 23.61}}},
        {"1\n2\n3\n4\n5\n6",
         {{"1", 24.85}, {"2", 24.23}, {"3", 23.61}, {"4", 22.99}, {"5", 22.37}, {"6", 21.75}}},
    };
    for (const auto& k : cases) {
        const auto texts = content_texts(drawn_copy(k.text));
        ASSERT_EQ(texts.size(), k.lines.size() + 3) << k.text;
        for (std::size_t i = 0; i < k.lines.size(); ++i) {
            EXPECT_EQ(texts[i].text, k.lines[i].first);
            EXPECT_NEAR(in_cm(texts[i].y), k.lines[i].second, EPS) << k.text;
        }
        EXPECT_EQ(shapes_of(drawn_copy(k.text), Shape::round_rect)[0].h, cm(4.2));
    }
}

// Where a frame's bottom edge lies under a last line at `baseline_cm` in `size` pt: its
// descenders and then 0.1 cm of padding above the edge.
double frame_bottom_under(double baseline_cm, double size) {
    return baseline_cm - in_cm(0.3 * size) - 0.1;
}

std::string numbered_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? "\n" : "") + std::to_string(i);
    return text;
}

TEST(CopyPage, MoreLinesThanTheFrameHoldsGrowItAndMoveTheTasksUnderItDown) {
    const auto c = drawn_copy(numbered_lines(8));
    const auto texts = content_texts(c);
    ASSERT_EQ(texts.size(), 8u + 3);
    for (std::size_t i = 0; i < 8; ++i)
        expect_text(texts[i],
                    {std::to_string(i + 1), 2.6, 24.85 - i * 0.62, "BG", 11.5, rgb("#0F172A")});
    // The eighth baseline is 24.85 - 4.34 = 20.51, and 0.3 * 11.5 pt is about 0.12 cm, so the
    // bottom comes to about 20.29 instead of 21.45. The top stays at 25.65, which makes the frame
    // about 5.36 cm high.
    const double bottom = frame_bottom_under(24.85 - 7 * 0.62, 11.5);
    expect_frame(shapes_of(c, Shape::round_rect)[0],
                 {2, bottom, 17, 25.65 - bottom, rgb("#0F766E")});
    expect_text(texts[8], {"2. Подчертай глаголите с две черти ( // ).", 2, bottom - 0.9, "BG-B",
                           12, TASK_INK});
    expect_rules(c, full_width_rules(bottom - 2.2, 10));
}

// Twenty-five lines would push the ruled lines into the self-assessment: the frame grows at most
// until the tenth ruled line stands a line gap above it, and the text is set smaller inside.
TEST(CopyPage, ATextLongerThanThePageAllowsIsSetSmallerInsideTheGrownFrame) {
    const auto c = drawn_copy(numbered_lines(25));
    const auto texts = content_texts(c);
    const double bottom = in_cm(shapes_of(c, Shape::round_rect)[0].y);
    // At full pitch the last line would stand at 24.85 - 24 * 0.62 = 9.97, far under this limit.
    // The upper bound makes sure that the frame has grown nearly as far as it may and does not
    // stop early.
    EXPECT_GE(bottom, 12.4 - EPS);
    EXPECT_LT(bottom, 12.8);
    expect_shrunk_into_frame({texts.begin(), texts.begin() + 25}, 11.5, bottom + 0.1);
    expect_rules(c, full_width_rules(bottom - 2.2, 10));
}

TEST(CopyPage, ALineWiderThanTheFrameBreaksInsideIt) {
    const std::string line =
        "Вечер баба им разказваше приказки, а дядо им показваше звездите и "
        "съзвездията на тъмното небе над селото.";
    const auto texts = content_texts(drawn_copy(line + "\nКрай."));
    ASSERT_EQ(texts.size(), 3u + 3);
    EXPECT_EQ(texts[0].text + " " + texts[1].text, line);
    // A continuation line follows at 1.2 times the font size, 13.8 pt or about 0.49 cm, and not at
    // the list's pitch of 0.62 cm.
    EXPECT_NEAR(in_cm(texts[1].y), 24.85 - in_cm(1.2 * 11.5), EPS);
    // The next line moves down by the continuation line.
    EXPECT_NEAR(in_cm(texts[2].y), 24.85 - 0.62 - in_cm(1.2 * 11.5), EPS);
    for (const auto& t : {texts[0], texts[1]}) {
        EXPECT_EQ(t.state.size, 11.5);
        EXPECT_NEAR(in_cm(t.x), 2.6, EPS);
        EXPECT_LE(t.x + text_width("BG", 11.5, t.text), cm(18.4));
    }
}

// Content for the mix page, copied afresh from the template for each object. A test changes its
// own copy and leaves the rest as it is; cloze is an object with the members bank, text and ans.
struct MixData {
    Json choose = first("verb_choose", 4);
    Json derive = first("verb_derive", 8);
    Json opp = first("verb_opp", 6);
    Json cloze = level1()["verb_cloze"];
};

RecordingCanvas drawn_mix(const MixData& d, RandomSource& rng) {
    RecordingCanvas c;
    page_verb_mix(test_context(c, rng), {LEVEL, 8, 17}, d.choose, d.derive, d.opp, d.cloze);
    return c;
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i)
        line += (i ? ", " : "") + words[i];
    return line;
}

// Entries of tasks 3 and 4 with their lines: `line_start` after the entry, ending at x + 7.1 cm.
void add_answer_rows(const Json& pairs, std::size_t per_column, double y, double line_start,
                     std::vector<TextAt>& texts, std::vector<RuleAt>& rules) {
    // Needs at most 2 * per_column pairs, since after that the rows repeat while x stays on the
    // right. With per_column 4 and y 20.8, the pair at index 5 goes to x 11.6 and row 1, at 20.8 -
    // 0.85 = 19.95.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const double x = i < per_column ? 2 : 11.6;
        const double row_y = y - (i % per_column) * 0.85;
        texts.push_back({pairs[i][0].get<std::string>() + " —", x, row_y, "BG", 12, TASK_INK});
        rules.push_back({x + line_start, x + 7.1, row_y + 0.1});
    }
}

TEST(MixPage, FourTasksDownThePage) {
    MixData d;
    // Each inner list is a pair that begins with a string, which makes the Json an object and not
    // a list.
    d.cloze = {{"bank", {"пее", "бяга", "спи"}},
               {"text", "ред 1 ___\nред 2\n\nред 4"},
               {"ans", {"бяга", "спи", "пее"}}};
    // Entries short enough for the room before their lines.
    d.opp[5] = {"спи", "буди се"};
    RandomSource rng(7);
    RandomSource by_hand(7);
    const auto c = drawn_mix(d, rng);
    expect_page_frame(c,
                      {"Глагол – упражнения (избор, образуване, противоположни, текст)", 2,
                       "Избери подходящ глагол за всяко изречение. Напиши изреченията."},
                      8, 17);

    std::vector<std::string> bank;
    for (const auto& pair : d.choose)
        bank.push_back(pair[0]);
    // by_hand starts from the same seed as rng, so this shuffle gives the order that the page must
    // have drawn. That holds as long as the page shuffles the verbs in list order and takes no
    // other random number first.
    by_hand.shuffle(bank);
    std::vector<TextAt> texts = {
        {"Думи за избор: " + joined(bank), 2, 25.7, "BG-B", 11, rgb("#2563EB")}};
    for (std::size_t i = 0; i < 4; ++i) {
        texts.push_back({std::to_string(i + 1) + ") " + d.choose[i][1].get<std::string>(), 2,
                         25.0 - i * 0.8, "BG", 11.5, BLACK});
    }
    texts.push_back({"3.", 2, 21.6, "BG-B", 13.5, TASK_INK});
    texts.push_back({"Образувай глаголи от думите.", 2.8, 21.6, "BG", 12.2, TASK_INK});
    std::vector<RuleAt> rules;
    add_answer_rows(d.derive, 4, 20.8, 2.8, texts, rules);
    texts.push_back({"4.", 2, 16.9, "BG-B", 13.5, TASK_INK});
    texts.push_back({"Напиши глаголи с противоположно значение.", 2.8, 16.9, "BG", 12.2, TASK_INK});
    add_answer_rows(d.opp, 3, 16.05, 2.5, texts, rules);
    texts.push_back({"5.", 2, 12.95, "BG-B", 13.5, TASK_INK});
    texts.push_back({"Прочети текста. Попълни празните места с подходящите глаголи.", 2.8, 12.95,
                     "BG", 12.2, TASK_INK});
    // The gap text's bank keeps the template's order.
    texts.push_back({"Думи за допълване: пее, бяга, спи", 2, 12.25, "BG-B", 11, TEAL});
    // The empty third line draws nothing but keeps its place at 9.6, so the fourth stands at 11.0
    // - 3 * 0.7 = 8.9.
    for (const auto& [line, y] : {std::pair{"ред 1 ___", 11.0}, {"ред 2", 10.3}, {"ред 4", 8.9}}) {
        texts.push_back({line, 2.6, y, "BG", 11.5, BLACK});
    }
    expect_texts(content_texts(c), texts);
    expect_rules(c, rules);

    const auto frames = shapes_of(c, Shape::round_rect);
    ASSERT_EQ(frames.size(), 1u);
    expect_frame(frames[0], {2, 8.35, 17, 3.25, TEAL});
    // The next numbers agree when the page has taken as much from rng as one shuffle of the bank
    // does. A second shuffle, say of the gap text's bank, would put the two sources out of step.
    EXPECT_EQ(rng.below(1u << 30), by_hand.below(1u << 30)) << "one shuffle of four verbs";
}

TEST(MixPage, EveryChosenVerbGoesToTheBankAndOnlyFourSentencesAreDrawn) {
    MixData d;
    d.choose = first("verb_choose", 6);
    RandomSource rng(3);
    const auto texts = content_texts(drawn_mix(d, rng));
    // Six verbs of the built-in template take two lines within the margins.
    const double continuation = in_cm(1.2 * 11);
    // Where the bank breaks depends on the shuffle, so the text is compared with itself and this
    // call checks position, font and colour. The words are looked for in the joined bank below.
    expect_text(texts[1], {texts[1].text, 2, 25.7 - continuation, "BG-B", 11, rgb("#2563EB")});
    const std::string bank = texts[0].text + " " + texts[1].text;
    for (const auto& pair : d.choose) {
        EXPECT_NE(bank.find(pair[0].get<std::string>()), std::string::npos);
    }
    EXPECT_LE(texts[0].x + text_width("BG-B", 11, texts[0].text), cm(19));
    // What follows moves down by the bank's second line.
    EXPECT_NEAR(in_cm(texts[2].y), 25.0 - continuation, EPS);
    EXPECT_EQ(texts[5].text.substr(0, 3), "4) ");
    EXPECT_EQ(texts[6].text, "3.");
    EXPECT_NEAR(in_cm(texts[6].y), 21.6 - continuation, EPS);
}

TEST(MixPage, AGapTextLongerThanItsFrameGrowsItTowardsTheFooter) {
    MixData d;
    d.cloze["text"] = "ред 1\nред 2\nред 3\nред 4\nред 5";
    RandomSource rng(3);
    const auto c = drawn_mix(d, rng);
    const auto texts = content_texts(c);
    const auto frame = shapes_of(c, Shape::round_rect).at(0);
    // The top is read from the drawn frame, so the baselines are checked relative to it, wherever
    // the tasks above have put it: the first 0.6 cm below the top and the others 0.7 cm apart.
    const double top = in_cm(frame.y + frame.h);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& t = texts[texts.size() - 5 + i];
        EXPECT_EQ(t.state.size, 11.5);
        EXPECT_NEAR(in_cm(t.y), top - 0.6 - i * 0.7, EPS) << t.text;
    }
    EXPECT_NEAR(in_cm(frame.y), frame_bottom_under(top - 0.6 - 4 * 0.7, 11.5), EPS);
}

TEST(MixPage, AGapTextLongerThanThePageIsSetSmallerInAFrameDownToTheFooter) {
    MixData d;
    d.cloze["text"] = numbered_lines(15);
    RandomSource rng(3);
    const auto c = drawn_mix(d, rng);
    const auto texts = content_texts(c);
    // Fifteen lines at 0.7 cm, starting at 11.0 as in the four-task test, would end at 1.2, under
    // the 2.0 cm at which the frame must stop.
    const double bottom = in_cm(shapes_of(c, Shape::round_rect).at(0).y);
    EXPECT_GE(bottom, 2.0 - EPS);
    EXPECT_LT(bottom, 2.5);
    expect_shrunk_into_frame({texts.end() - 15, texts.end()}, 11.5, bottom + 0.1);
}

TEST(MixPage, AnEntryWiderThanItsRoomMovesItsAnswerLine) {
    MixData d;  // the sixth opposite is "събужда се", wider than the 2.5 cm before its line
    RandomSource rng(3);
    const auto c = drawn_mix(d, rng);
    const auto& entry = c.text("събужда се —");
    EXPECT_EQ(entry.state.size, 12);
    const auto lines = shapes_of(c, Shape::line);
    // The gap text draws no ruled lines, so the last one belongs to the sixth opposite.
    const auto& rule = lines.back();
    const double entry_end = entry.x + text_width("BG", 12, "събужда се —");
    EXPECT_GT(entry_end, entry.x + cm(2.5));
    EXPECT_NEAR(rule.x, entry_end + cm(0.3), 1e-6);
    // For a line, w holds the x of its end and not its length. The end stays at 11.6 + 7.1 = 18.7,
    // so a start that moves right makes the line shorter.
    EXPECT_NEAR(in_cm(rule.w), 11.6 + 7.1, EPS);
}

TEST(MixPage, FewerSentencesMoveTheLaterTasksUp) {
    MixData d;
    d.choose = first("verb_choose", 2);
    RandomSource rng(3);
    const auto c = drawn_mix(d, rng);
    // Index 3 follows the bank and two sentences. The heading rises from 21.6 to 23.2, two
    // sentence steps of 0.8.
    expect_text(content_texts(c)[3], {"3.", 2, 25.0 - 1.6 - 0.2, "BG-B", 13.5, TASK_INK});
}

TEST(VerbPages, RefuseValuesTheyCannotDraw) {
    const std::string copy = fault_on("Глагол – препис и подчертаване");
    const std::string mix =
        fault_on("Глагол – упражнения (избор, образуване, противоположни, текст)");
    const auto changed = [](auto change) {
        MixData d;
        change(d);
        return d;
    };
    struct Case {
        const char* name;
        std::function<void(RecordingCanvas&, RandomSource&)> draw;
        std::string message;
    };
    const auto mix_with = [](MixData d) {
        return [d](RecordingCanvas& c, RandomSource& rng) {
            page_verb_mix(test_context(c, rng), {LEVEL, 8, 17}, d.choose, d.derive, d.opp, d.cloze);
        };
    };
    const auto copy_of = [](Json text) {
        return [text](RecordingCanvas& c, RandomSource&) {
            page_verb_copy_underline(test_context(c), {LEVEL, 7, 17}, text);
        };
    };
    // Messages count entries from one: choose[3][0] is reported as verb 4 of task 2. A result of
    // (drawn) means that the page did not refuse, as with entries beyond those drawn, the second
    // verb of a pair or the gap text's answers. A cloze that is a list gives the same message as
    // one without a bank.
    const Case cases[] = {
        {"copy text as a number", copy_of(42), copy + "verb_copy_text трябва да е текст."},
        {"copy text as lines", copy_of({"ред 1", "ред 2"}),
         copy + "verb_copy_text трябва да е текст."},
        {"copy text missing", copy_of(nullptr), copy + "verb_copy_text трябва да е текст."},
        {"choose items as text", mix_with(changed([](MixData& d) { d.choose = "ходеше"; })),
         mix + "verb_choose трябва да е списък."},
        {"a verb that is a number", mix_with(changed([](MixData& d) { d.choose[3][0] = 1; })),
         mix + "задача 2: глагол 4 трябва да е текст."},
        {"a sentence that is null", mix_with(changed([](MixData& d) { d.choose[1][1] = nullptr; })),
         mix + "задача 2: изречение 2 трябва да е текст."},
        {"a fifth sentence is not drawn", mix_with(changed([](MixData& d) {
             // The verb here has to be text, since verbs past the fourth still go to the bank;
             // only the sentence, the 5, goes unchecked.
             d.choose.push_back({"тича", 5});
         })),
         "(drawn)"},
        {"a base word that is an object",
         mix_with(changed([](MixData& d) { d.derive[7][0] = Json::object(); })),
         mix + "задача 3: дума 8 трябва да е текст."},
        {"a ninth base word is not drawn", mix_with(changed([](MixData& d) {
             d.derive.push_back({5, "x"});
         })),
         "(drawn)"},
        {"derive items as an object",
         mix_with(changed([](MixData& d) { d.derive = Json::object(); })),
         mix + "verb_derive трябва да е списък."},
        {"an opposite verb that is a list",
         mix_with(changed([](MixData& d) { d.opp[0][0] = Json::array(); })),
         mix + "задача 4: глагол 1 трябва да е текст."},
        {"the second verb of a pair is not drawn",
         mix_with(changed([](MixData& d) { d.opp[0][1] = 2; })), "(drawn)"},
        {"opposites as null", mix_with(changed([](MixData& d) { d.opp = nullptr; })),
         mix + "verb_opp трябва да е списък."},
        {"cloze as a list", mix_with(changed([](MixData& d) { d.cloze = Json::array(); })),
         mix + "verb_cloze.bank трябва да е списък."},
        {"cloze without bank", mix_with(changed([](MixData& d) { d.cloze.erase("bank"); })),
         mix + "verb_cloze.bank трябва да е списък."},
        {"a cloze bank word that is a number",
         mix_with(changed([](MixData& d) { d.cloze["bank"][2] = 3; })),
         mix + "задача 5: дума 3 трябва да е текст."},
        {"cloze text as a number", mix_with(changed([](MixData& d) { d.cloze["text"] = 1; })),
         mix + "verb_cloze.text трябва да е текст."},
        {"cloze without text", mix_with(changed([](MixData& d) { d.cloze.erase("text"); })),
         mix + "verb_cloze.text трябва да е текст."},
        {"cloze answers are not drawn",
         mix_with(changed([](MixData& d) { d.cloze["ans"] = nullptr; })), "(drawn)"},
    };
    for (const auto& k : cases) {
        RecordingCanvas c;
        RandomSource rng(1);
        EXPECT_EQ(failure_of([&] { k.draw(c, rng); }), k.message) << k.name;
    }
}

}  // namespace
}  // namespace kvilo
