/*
 * Checks how a worksheet is planned from a template: which pages come out, what content they draw,
 * and which answer lines the key gets. One random generator and one picker run through the levels
 * in turn, so words marked by an earlier step steer later draws, and a level 1 planned first is
 * unaffected by level 2. Most tests plan the built-in template or a changed copy of it, then read
 * pages by position, eight of the level's own pages at a time. Others pin down error messages, how
 * marks carry over between steps and levels, and how key answers follow pages that are reordered.
 */
#include "generator/plan.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/template_fixtures.hpp"

namespace kvilo {
namespace {

using ::testing::Contains;
using testing::default_with;
using ::testing::Not;

// Held as std::string so that key-line prefixes and "type@label" entries can be built with +.
const std::string L1 = std::string(LEVEL1_LABEL);
const std::string L2 = std::string(LEVEL2_LABEL);

// Starts with a new generator and an empty picker, so a plan depends only on the template, the
// level choice and the seed, and two calls cannot influence each other.
WorksheetPlan plan(const Json& tpl, std::string_view which, std::int64_t seed) {
    RandomSource rng(seed);
    NoRepeatPicker picker;
    return plan_worksheet(tpl, which, picker, rng);
}

// Gives the text of a GenerationError, or "(planned)" when planning succeeds, so a case that fails
// to fail shows up as a plain string mismatch.
std::string failure_of(const Json& tpl, std::string_view which, std::int64_t seed = 42) {
    try {
        plan(tpl, which, seed);
    } catch (const GenerationError& e) {
        return e.what();
    }
    return "(planned)";
}

// Renders pages as, for example, "match@Ниво 1 (по-лесно)", which lets one comparison check both
// order and level.
std::vector<std::string> types(const WorksheetPlan& p) {
    std::vector<std::string> t;
    for (const auto& page : p.pages)
        t.push_back(page.typ + "@" + page.lvl_label);
    return t;
}

// Takes element 0 of each item, which is the word in the pair pools. An item whose first value is
// not text makes get throw.
std::vector<std::string> firsts(const Json& items) {
    std::vector<std::string> words;
    for (const auto& item : items)
        words.push_back(item[0].get<std::string>());
    return words;
}

// Compares the exact spelling, not the normalised key the picker uses.
bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Also the index map for the tests below: pages[0] is match, pages[5] the crossword and pages[7]
// verb_mix. In a plan for both levels, level 2's own pages follow at 8 to 15 when level 1 has no
// optional pools.
const std::vector<std::string> PAGE_ORDER = {"match", "num",   "ortho",     "fill",
                                             "order", "cross", "verb_copy", "verb_mix"};

TEST(Plan, PagesComeInOrderLevelOneFirst) {
    struct Case {
        std::string which;
        std::vector<std::string> labels;
    };
    // Values other than "1" and "2", such as the empty string or "3", give both levels.
    for (const auto& c : {Case{"1", {L1}}, Case{"2", {L2}}, Case{"both", {L1, L2}},
                          Case{"", {L1, L2}}, Case{"3", {L1, L2}}}) {
        const auto p = plan(DEFAULT_TEMPLATE(), c.which, 42);
        std::vector<std::string> expected;
        for (const auto& label : c.labels)
            for (const auto& typ : PAGE_ORDER)
                expected.push_back(typ + "@" + label);
        EXPECT_EQ(types(p), expected) << c.which;
        // A level gives 36 lines: 4 number pairs, 6 missing letters, 1 fill line, 6 crossword
        // words, 4 chosen verbs, 8 derived verbs, 6 opposites and 1 text line. The match, order
        // and verb_copy pages add none.
        ASSERT_EQ(p.key_lines.size(), 36 * c.labels.size()) << c.which;
        for (std::size_t i = 0; i < p.key_lines.size(); ++i) {
            EXPECT_TRUE(p.key_lines[i].starts_with("[" + c.labels[i / 36] + "] "));
        }
    }
}

// The key lines of one level, rebuilt from the page data the plan chose.
std::vector<std::string> expected_key_lines(const std::vector<PlannedPage>& pages,
                                            const std::string& label) {
    const std::string lead = "[" + label + "] ";
    // Takes the first page of the wanted type, so the list passed in must hold the pages of one
    // level only.
    const auto page = [&](const std::string& typ) -> const Json& {
        return std::find_if(pages.begin(), pages.end(),
                            [&](const PlannedPage& p) { return p.typ == typ; })
            ->data;
    };
    // Puts the separator before each word but the first, so "а" and "б" give "а, б".
    const auto join = [](const Json& list) {
        std::string s;
        for (const auto& w : list)
            s += (s.empty() ? "" : ", ") + w.get<std::string>();
        return s;
    };
    std::vector<std::string> lines;
    for (const auto& p : page("num"))
        lines.push_back(lead + p[0].get<std::string>() + " → " + p[1].get<std::string>());
    // An item is [pattern, letter, word], but the line shows the word before the letter: "бр__т →
    // брат (а)".
    for (const auto& t : page("ortho"))
        lines.push_back(lead + t[0].get<std::string>() + " → " + t[2].get<std::string>() + " (" +
                        t[1].get<std::string>() + ")");
    lines.push_back(lead + "Попълване: " + join(page("fill")["ans"]));
    // The stored pair is word then clue; the key turns it round and reads clue → word.
    for (const auto& p : page("cross"))
        lines.push_back(lead + p[1].get<std::string>() + " → " + p[0].get<std::string>());
    // The verb_mix data is a list of four parts in a fixed order: verbs to choose, derived verbs,
    // opposites, and the text with gaps, which is an object with its own "ans".
    const Json& mix = page("verb_mix");
    for (const auto& p : mix[0])
        lines.push_back(lead + "(избор) " + p[0].get<std::string>());
    for (const auto& p : mix[1])
        lines.push_back(lead + p[0].get<std::string>() + " → " + p[1].get<std::string>());
    for (const auto& p : mix[2])
        lines.push_back(lead + p[0].get<std::string>() + " ↔ " + p[1].get<std::string>());
    lines.push_back(lead + "(текст) " + join(mix[3]["ans"]));
    return lines;
}

// Compares whole JSON values, so a pair counts as held only when both of its parts match.
bool holds(const Json& list, const Json& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Level 1 of the built-in template with every optional pool, each longer than its page takes but
// for the syllables.
Json with_optional_pools() {
    // A copy, so the additions below do not reach the built-in template.
    Json tpl = DEFAULT_TEMPLATE();
    Json& level = tpl["level1"];
    // Ten sentences for a page of eight, ending in a mix of full stops, question marks and
    // exclamation marks, the three marks the key test tells apart.
    level["sentence_marks"] = {"Къде е котката?", "Днес вали.", "Колко е хубаво!", "Ела тук!",
                               "Мама готви.",     "Кой чука?",  "Утре е празник.", "Ура!",
                               "Слънцето грее.",  "Ти ли си?"};
    level["syllables"] = {"у-чи-ли-ще", "мо-лив", "стол"};
    level["capitals"] = {"Иван живее в София.", "Мария има котка Мица.", "Петър и Ани четат.",
                         "Реката Искър тече.",  "Баба Мара пече хляб.",  "Ние сме от Варна."};
    // Four masculine, three feminine and four neuter nouns: the page takes three of each, so the
    // feminine ones are all used while the others leave a choice. Json::array keeps the list of
    // string pairs from turning into an object.
    level["gender_nouns"] = Json::array({{"стол", "m"},
                                         {"град", "m"},
                                         {"нос", "m"},
                                         {"лъв", "m"},
                                         {"книга", "f"},
                                         {"роза", "f"},
                                         {"маса", "f"},
                                         {"море", "n"},
                                         {"дете", "n"},
                                         {"село", "n"},
                                         {"слънце", "n"}});
    // Here the bare list of name and value pairs is meant to become an object, while the inner
    // Json::array keeps "pairs" a list.
    level["word_pairs"] = {{"heading", "Свържи думите с противоположно значение."},
                           {"pairs", Json::array({{"голям", "малък"},
                                                  {"висок", "нисък"},
                                                  {"бърз", "бавен"},
                                                  {"топъл", "студен"},
                                                  {"стар", "млад"}})}};
    return tpl;
}

TEST(Plan, OptionalPoolsAddTheirPagesAfterTheLevelsOwnInTheirOrder) {
    const auto p = plan(with_optional_pools(), "both", 42);
    std::vector<std::string> expected;
    for (const auto& typ : PAGE_ORDER)
        expected.push_back(typ + "@" + L1);
    // The extra pages belong to level 1 and so come before level 2's first page, which moves from
    // position 8 to 13.
    for (const std::string typ : {"marks", "syllables", "capitals", "gender", "pairs"})
        expected.push_back(typ + "@" + L1);
    for (const auto& typ : PAGE_ORDER)
        expected.push_back(typ + "@" + L2);
    EXPECT_EQ(types(p), expected);
    // Level 1's 36 lines, then 1 + 1 + 5 + 3 + 1 of its new pages, then level 2's 36.
    ASSERT_EQ(p.key_lines.size(), 36u + 11u + 36u);
    // Each printed key line has one key answer beside it.
    EXPECT_EQ(p.key_answers.size(), p.key_lines.size());
}

TEST(Plan, OptionalPagesDrawFromTheirPoolsAndTheKeyGivesTheirAnswers) {
    const Json tpl = with_optional_pools();
    const Json& level = tpl["level1"];
    for (const std::int64_t seed : {1, 42, 777}) {
        const auto p = plan(tpl, "1", seed);
        const auto page = [&](const std::string& typ) -> const Json& {
            return std::find_if(p.pages.begin(), p.pages.end(),
                                [&](const PlannedPage& pp) { return pp.typ == typ; })
                ->data;
        };
        // Skips the 36 lines of the level's own pages. Of the eleven left, 0 is the marks, 1 the
        // syllables, 2 to 6 the capitals, 7 to 9 the genders and 10 the pairs.
        const std::vector<std::string> key(p.key_lines.begin() + 36, p.key_lines.end());
        ASSERT_EQ(key.size(), 11u) << seed;

        // Eight of the ten sentences, none twice; the key lists their marks in page order.
        const Json& marks = page("marks");
        ASSERT_EQ(marks.size(), 8u);
        std::string expected_marks = "[" + L1 + "] Знаци: ";
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_TRUE(holds(level["sentence_marks"], marks[i])) << marks[i];
            // Finding each drawn sentence exactly once on the page rules out a repeat.
            EXPECT_EQ(std::count(marks.begin(), marks.end(), marks[i]), 1);
            const std::string sentence = marks[i].get<std::string>();
            // back() gives a single byte, which is enough here because the closing marks are ASCII
            // even though the sentences are Cyrillic UTF-8. Whatever is neither "." nor "?" must
            // be "!" in this pool.
            const std::string mark = sentence.back() == '.'   ? "."
                                     : sentence.back() == '?' ? "?"
                                                              : "!";
            // Builds for example "1) .   2) ?", with three spaces between entries and none before
            // the first.
            expected_marks += (i > 0 ? "   " : "") + std::to_string(i + 1) + ") " + mark;
        }
        EXPECT_EQ(key[0], expected_marks);

        // A pool shorter than the page takes is drawn whole.
        const Json& syllables = page("syllables");
        ASSERT_EQ(syllables.size(), 3u);
        EXPECT_EQ(key[1], "[" + L1 + "] Срички: " + syllables[0].get<std::string>() + ", " +
                              syllables[1].get<std::string>() + ", " +
                              syllables[2].get<std::string>());

        const Json& capitals = page("capitals");
        ASSERT_EQ(capitals.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(key[2 + i], "[" + L1 + "] " + std::to_string(i + 1) + ") " +
                                      capitals[i].get<std::string>());

        // Three nouns of each gender where the pool has them: all three feminine ones.
        const Json& nouns = page("gender");
        ASSERT_EQ(nouns.size(), 9u);
        std::map<std::string, std::vector<std::string>> by_gender;
        for (const auto& noun : nouns) {
            EXPECT_TRUE(holds(level["gender_nouns"], noun)) << noun;
            by_gender[noun[1].get<std::string>()].push_back(noun[0].get<std::string>());
        }
        // Three of the four masculine nouns are drawn. With nine nouns in total and three neuter
        // ones, exactly three places remain for the feminine.
        EXPECT_EQ(by_gender["m"].size(), 3u);
        EXPECT_EQ(by_gender["n"].size(), 3u);
        EXPECT_THAT(by_gender["f"], ::testing::UnorderedElementsAre("книга", "роза", "маса"));
        // The three lines go by the words for "one" in masculine, feminine and neuter order. The
        // order of nouns within a line is left open, so the feminine words are looked for one by
        // one.
        EXPECT_THAT(key[7], ::testing::StartsWith("[" + L1 + "] един: "));
        EXPECT_THAT(key[8], ::testing::StartsWith("[" + L1 + "] една: "));
        EXPECT_THAT(key[9], ::testing::StartsWith("[" + L1 + "] едно: "));
        for (const auto& f : by_gender["f"])
            EXPECT_THAT(key[8], ::testing::HasSubstr(f));

        // All five pairs, the right column in an order of its own.
        const Json& pairs = page("pairs");
        EXPECT_EQ(pairs["heading"], level["word_pairs"]["heading"]);
        ASSERT_EQ(pairs["pairs"].size(), 5u);
        // "right" holds indexes into the pairs, not words. Sorting a copy and getting 0 to 4
        // proves that each pair occurs once on the right.
        std::vector<std::size_t> right = pairs["right"];
        std::vector<std::size_t> sorted = right;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
        // If the order were 0, 1, 2, 3, 4, every word would stand directly opposite its partner
        // and the task would give itself away.
        EXPECT_NE(right, sorted);
        EXPECT_THAT(key[10], ::testing::StartsWith(
                                 "[" + L1 + "] Двойки: " + pairs["pairs"][0][0].get<std::string>() +
                                 " ↔ " + pairs["pairs"][0][1].get<std::string>()));
    }
}

// The optional pages are drawn after the level's own eight. Drawing them earlier would shift the
// shared random sequence and change existing worksheets for the same seed.
TEST(Plan, OptionalPoolsLeaveTheLevelsOwnDrawsAlone) {
    const auto without = plan(DEFAULT_TEMPLATE(), "1", 42);
    const auto with = plan(with_optional_pools(), "1", 42);
    ASSERT_GE(with.pages.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(with.pages[i].data, without.pages[i].data) << i;
    EXPECT_EQ(std::vector<std::string>(with.key_lines.begin(), with.key_lines.begin() + 36),
              without.key_lines);
}

TEST(Plan, KeyLinesFollowThePagesInTheirFormats) {
    for (const std::int64_t seed : {1, 42, 777}) {
        const auto p = plan(DEFAULT_TEMPLATE(), "both", seed);
        // Split at page 8 because expected_key_lines looks pages up by type, and both levels have
        // the same types.
        const std::vector<PlannedPage> level1(p.pages.begin(), p.pages.begin() + 8);
        const std::vector<PlannedPage> level2(p.pages.begin() + 8, p.pages.end());
        auto expected = expected_key_lines(level1, L1);
        const auto second = expected_key_lines(level2, L2);
        // Level 2's lines follow all of level 1's; the key is not interleaved by page type.
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(p.key_lines, expected);
    }
}

TEST(Plan, KeyLinesOfTheBuiltInTemplateReadAsWritten) {
    // Literal lines complement the rebuilt ones above: if the plan and expected_key_lines changed
    // a caption or arrow in the same way, only these would notice.
    const auto p = plan(DEFAULT_TEMPLATE(), "1", 42);
    EXPECT_THAT(p.key_lines, Contains("[Ниво 1 (по-лесно)] Попълване: роза, детелина, Мария"));
    EXPECT_THAT(p.key_lines,
                Contains("[Ниво 1 (по-лесно)] (текст) изтръпна, разбра, сложи, заплака, капеха, "
                         "задушаваха"));
    EXPECT_THAT(p.key_lines, Contains("[Ниво 1 (по-лесно)] бр__т → брат (а)"));
    EXPECT_THAT(p.key_lines,
                Contains("[Ниво 1 (по-лесно)] Има корица и страници. Четем я. → книга"));
    EXPECT_THAT(p.key_lines, Contains("[Ниво 1 (по-лесно)] събужда се ↔ заспива"));
}

TEST(Plan, PagesCarryTheChosenContent) {
    const auto p = plan(DEFAULT_TEMPLATE(), "2", 5);
    const Json& lvl = DEFAULT_TEMPLATE()["level2"];
    // The page sizes: 12 words to match, 4 number pairs, 6 missing letters, 6 sentences to order
    // and 6 crossword words.
    EXPECT_EQ(p.pages[0].data.size(), 12u);
    EXPECT_EQ(p.pages[1].data.size(), 4u);
    EXPECT_EQ(p.pages[2].data.size(), 6u);
    // The fill text, the text to copy and the verb text with gaps are taken over whole, with no
    // draw.
    EXPECT_EQ(p.pages[3].data, lvl["filltext"]);
    EXPECT_EQ(p.pages[4].data.size(), 6u);
    EXPECT_EQ(p.pages[5].data.size(), 6u);
    EXPECT_EQ(p.pages[6].data, lvl["verb_copy_text"]);
    // The mixed verb page carries 4 verbs to choose, 8 to derive, 6 opposites and then the text.
    const Json& mix = p.pages[7].data;
    ASSERT_EQ(mix.size(), 4u);
    EXPECT_EQ(mix[0].size(), 4u);
    EXPECT_EQ(mix[1].size(), 8u);
    EXPECT_EQ(mix[2].size(), 6u);
    EXPECT_EQ(mix[3], lvl["verb_cloze"]);
    for (const auto& item : p.pages[0].data) {
        EXPECT_THAT(lvl["match_pool"], Contains(item));
    }
}

TEST(Plan, TheTemplateComesOutUnchanged) {
    // A deep copy taken before planning; without it the template would be compared with itself.
    const Json before = DEFAULT_TEMPLATE();
    plan(DEFAULT_TEMPLATE(), "both", 3);
    EXPECT_EQ(DEFAULT_TEMPLATE(), before);
}

TEST(Plan, SameSeedSamePlanOtherSeedOtherPlan) {
    const auto a = plan(DEFAULT_TEMPLATE(), "both", 42);
    const auto b = plan(DEFAULT_TEMPLATE(), "both", 42);
    const auto c = plan(DEFAULT_TEMPLATE(), "both", 43);
    EXPECT_EQ(a.key_lines, b.key_lines);
    // Neighbouring seeds must already lead to different keys.
    EXPECT_NE(a.key_lines, c.key_lines);
}

// Level 1 draws first, so nothing that level 2 draws or marks can reach back into it. This keeps
// the level 1 sheets of a seed the same whichever choice was made.
TEST(Plan, LevelOneIsTheSameAloneAndFirstOfTwo) {
    for (std::int64_t seed = 0; seed < 50; ++seed) {
        const auto alone = plan(DEFAULT_TEMPLATE(), "1", seed);
        const auto both = plan(DEFAULT_TEMPLATE(), "both", seed);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(alone.pages[i].data, both.pages[i].data);
        }
        // Compares the 36 lines of the single level with the first 36 of the 72.
        EXPECT_TRUE(
            std::equal(alone.key_lines.begin(), alone.key_lines.end(), both.key_lines.begin()));
    }
}

TEST(Plan, LevelTwoAloneSeesNoMarksOfLevelOne) {
    int differ = 0;
    for (std::int64_t seed = 0; seed < 50; ++seed) {
        const auto alone = plan(DEFAULT_TEMPLATE(), "2", seed);
        const auto both = plan(DEFAULT_TEMPLATE(), "both", seed);
        // Level 2's match page is at position 0 when planned alone and at 8 after level 1. The
        // comparison adds 1 for each seed where the two differ.
        differ += alone.pages[0].data != both.pages[8].data;
    }
    // One differing seed is enough, since some seeds may happen to give the same page.
    EXPECT_GT(differ, 0);
}

// The default template over many seeds: the consequences of which draw sees which marks.
TEST(Plan, BuiltInTemplateMarksOverManySeeds) {
    // Words found both in level 1's match pool and among its number singulars, so the match draw
    // can mark them before the number draw runs.
    const std::vector<std::string> shared = {"книга", "чанта", "котка", "куче", "молив"};
    bool saw_repeat_number = false;
    for (std::int64_t seed = 0; seed < 400; ++seed) {
        const auto p = plan(DEFAULT_TEMPLATE(), "both", seed);
        // Level 1's crossword pool holds exactly six pairs: all are always drawn.
        EXPECT_THAT(
            firsts(p.pages[5].data),
            ::testing::UnorderedElementsAre("котка", "книга", "река", "молив", "цвете", "училище"));
        // Level 1's number draw takes free singulars unless the match took all five shared.
        const auto match = firsts(p.pages[0].data);
        const auto singulars = firsts(p.pages[1].data);
        const bool all_shared_taken = std::all_of(
            shared.begin(), shared.end(), [&](const auto& w) { return contains(match, w); });
        for (const auto& s : singulars) {
            if (contains(match, s)) {
                // A singular already on the match page may return only through the picker's
                // fallback. With all five shared words taken, fewer than the four singulars needed
                // are still free, so the whole pool is used again.
                EXPECT_TRUE(all_shared_taken) << "seed " << seed << ": " << s;
                saw_repeat_number = true;
            }
        }
        // Level 1 marks "градина" (fill bank) and "училище" (crossword) for level 2's match.
        const auto match2 = firsts(p.pages[8].data);
        EXPECT_THAT(match2, Not(Contains("градина")));
        EXPECT_THAT(match2, Not(Contains("училище")));
        // Level 2's derive pool is drawn whole, "път" included, although level 1 marked it.
        EXPECT_THAT(firsts(p.pages[15].data[1]), Contains("път"));
    }
    // Without this check the loop would also pass if no seed ever reached the fallback, and the
    // rule above would go untested.
    EXPECT_TRUE(saw_repeat_number) << "the fallback to the whole pool never happened";
}

TEST(Plan, BuiltInTemplateNeverRunsShort) {
    // Runs 2000 seeds, negative ones included, with three level choices each, so 6000 plans. The
    // ASSERT stops at the first failure and names the choice and the seed.
    for (std::int64_t seed = -500; seed < 1500; ++seed) {
        for (const auto which : {"1", "2", "both"}) {
            ASSERT_NO_THROW(plan(DEFAULT_TEMPLATE(), which, seed)) << which << " " << seed;
        }
    }
}

// Level 1 cut down so that every pool holds exactly what one level draws: then every element is
// drawn and every word a step marks is marked, whatever the seed.
Json level1_drawn_whole() {
    Json tpl = DEFAULT_TEMPLATE();
    Json& lvl = tpl["level1"];
    // The pools must be at least as long as the part kept: 12 words to match, 4 number pairs and 4
    // verbs to choose. The other drawn pools need no cut.
    lvl["match_pool"].erase(lvl["match_pool"].begin() + 12, lvl["match_pool"].end());
    lvl["number_pairs"].erase(lvl["number_pairs"].begin() + 4, lvl["number_pairs"].end());
    lvl["verb_choose"].erase(lvl["verb_choose"].begin() + 4, lvl["verb_choose"].end());
    // These two answers no longer match a word in their banks. Otherwise an answer would count as
    // used through its bank word, and the cases could not show that answers themselves are not
    // marked.
    lvl["filltext"]["ans"][2] = "неизползван отговор";
    lvl["verb_cloze"]["ans"][0] = "друг отговор";
    return tpl;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The pointer is a JSON pointer into the cut-down template.
struct MarkCase {
    const char* name;
    std::string pointer;  // a word of level 1
    bool marked;
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class LevelOneMarks : public ::testing::TestWithParam<MarkCase> {};

// Level 2's match pool gets twelve fresh words plus the word under test: when level 1 marked it,
// exactly twelve free words remain and it never shows; otherwise it shows for some seeds.
TEST_P(LevelOneMarks, DecideWhatLevelTwoMatchCanShow) {
    Json tpl = level1_drawn_whole();
    // Looked up after the cut, so the indexes in the cases must lie within what remains, for
    // example below 4 in number_pairs.
    const std::string word = tpl[Json::json_pointer(GetParam().pointer)].get<std::string>();
    // Replaces level 2's match pool completely, so marks on other level 1 words have no influence
    // on the result.
    Json pool = testing::distinct_pairs(12, "нова");
    pool.push_back({word, "noun"});
    tpl["level2"]["match_pool"] = pool;
    int shown = 0;
    for (std::int64_t seed = 0; seed < 200; ++seed) {
        // Page 8 is level 2's match page. An unmarked word is one of thirteen free ones for twelve
        // places, so each draw leaves out just one of them.
        shown += contains(firsts(plan(tpl, "both", seed).pages[8].data), word);
    }
    if (GetParam().marked) {
        EXPECT_EQ(shown, 0) << word;
    } else {
        EXPECT_GT(shown, 0) << word;
    }
}

// The cases show which part of an item counts as used: the whole word but not its pattern, the
// singular but not the plural, the bank but not the answers, the base but not the derived verb.
// Opposites are the exception, with both words marked. A new drawing step needs its own rows here.
INSTANTIATE_TEST_SUITE_P(
    Steps, LevelOneMarks,
    ::testing::Values(MarkCase{"match_word", "/level1/match_pool/3/0", true},
                      MarkCase{"singular", "/level1/number_pairs/1/0", true},
                      MarkCase{"plural", "/level1/number_pairs/1/1", false},
                      MarkCase{"whole_word", "/level1/ortho_words/0/2", true},
                      MarkCase{"ortho_letter_pattern", "/level1/ortho_words/0/0", false},
                      MarkCase{"fill_bank", "/level1/filltext/bank/4", true},
                      MarkCase{"fill_answer", "/level1/filltext/ans/2", false},
                      MarkCase{"order_sentence", "/level1/order_sentences/0", false},
                      MarkCase{"crossword_word", "/level1/crossword/4/0", true},
                      MarkCase{"crossword_clue", "/level1/crossword/4/1", false},
                      MarkCase{"chosen_verb", "/level1/verb_choose/2/0", true},
                      MarkCase{"choose_sentence", "/level1/verb_choose/2/1", false},
                      MarkCase{"derive_base", "/level1/verb_derive/5/0", true},
                      MarkCase{"derived_verb", "/level1/verb_derive/5/1", false},
                      MarkCase{"opposite_first", "/level1/verb_opp/2/0", true},
                      MarkCase{"opposite_second", "/level1/verb_opp/2/1", true},
                      MarkCase{"cloze_bank", "/level1/verb_cloze/bank/5", true},
                      MarkCase{"cloze_answer", "/level1/verb_cloze/ans/0", false}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// Within level 1: the choose draw avoids the fill bank and crossword words, which the match,
// number and missing-letter draws of the same level never see.
TEST(Plan, ChooseAvoidsTheLevelsFillBankAndCrosswordWords) {
    Json tpl = DEFAULT_TEMPLATE();
    Json& lvl = tpl["level1"];
    // Six candidates for four places: "роза" is in the fill bank and "река" in the crossword, both
    // marked by then, so exactly "а", "б", "в" and "г" stay free.
    lvl["verb_choose"] = Json::array({Json::array({"роза", "с"}), Json::array({"река", "с"}),
                                      Json::array({"а", "с"}), Json::array({"б", "с"}),
                                      Json::array({"в", "с"}), Json::array({"г", "с"})});
    // The same level's match page is drawn before the fill and crossword steps mark these two
    // words, so it may still show them.
    lvl["match_pool"].push_back({"роза", "noun"});
    lvl["match_pool"].push_back({"цвете", "noun"});
    bool match_showed_marked_word = false;
    for (std::int64_t seed = 0; seed < 100; ++seed) {
        const auto p = plan(tpl, "1", seed);
        // Part 0 of verb_mix is the verbs to choose. The result is the same for every seed, apart
        // from order.
        EXPECT_THAT(firsts(p.pages[7].data[0]),
                    ::testing::UnorderedElementsAre("а", "б", "в", "г"));
        const auto match = firsts(p.pages[0].data);
        match_showed_marked_word |= contains(match, "роза") || contains(match, "цвете");
    }
    // At least one seed must put such a word on the match page; otherwise the loop would say
    // nothing about the order of the steps.
    EXPECT_TRUE(match_showed_marked_word);
}

TEST(Plan, FillLineListsEveryAnswer) {
    // Five answers instead of the built-in three, which shows that the line follows the length of
    // the list.
    Json tpl = default_with("/level1/filltext/ans", Json::array({"а", "б", "в", "г", "д"}));
    const auto p = plan(tpl, "1", 1);
    EXPECT_THAT(p.key_lines, Contains("[Ниво 1 (по-лесно)] Попълване: а, б, в, г, д"));
}

// One value of the built-in template is replaced at the pointer, and the plan for "which" must
// then fail with exactly this message.
struct MalformedCase {
    const char* name;
    std::string pointer;
    Json value;
    std::string which;
    std::string message;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, FailsWithThePlace) {
    const auto& c = GetParam();
    // The seed stays at its default of 42, so the message must not depend on what the draw happens
    // to choose.
    EXPECT_EQ(failure_of(default_with(c.pointer, c.value), c.which), c.message);
}

// Messages count from one, so pointer index 15 is reported as element 16. Level 1's crossword has
// six pairs, and index 6 therefore stands for a seventh. In plural_number all four plurals are
// numbers, so any draw meets one. In level2_shortfall "а" and "А!" share a key, which leaves three
// distinct verbs for four places; that message also names the pool and the level.
INSTANTIATE_TEST_SUITE_P(
    Content, Malformed,
    ::testing::Values(
        MalformedCase{"match_triple", "/level1/match_pool/15", Json::array({"а", "б", "в"}), "1",
                      "Невалидно съдържание: елемент 16 на level1.match_pool трябва да е списък "
                      "от 2 стойности [дума, етикет]."},
        MalformedCase{"number_string", "/level2/number_pairs/0", "дете", "2",
                      "Невалидно съдържание: елемент 1 на level2.number_pairs трябва да е списък "
                      "от 2 стойности [единствено число, множествено число]."},
        MalformedCase{"ortho_pair", "/level1/ortho_words/5", Json::array({"п__т", "ъ"}), "both",
                      "Невалидно съдържание: елемент 6 на level1.ortho_words трябва да е списък "
                      "от 3 стойности [образец, буква, дума]."},
        MalformedCase{"crossword_seventh_single", "/level1/crossword/6", Json::array({"дума"}), "1",
                      "Невалидно съдържание: елемент 7 на level1.crossword трябва да е списък от "
                      "2 стойности [дума, описание]."},
        MalformedCase{"choose_object", "/level2/verb_choose/7", Json::object(), "both",
                      "Невалидно съдържание: елемент 8 на level2.verb_choose трябва да е списък "
                      "от 2 стойности [глагол, изречение]."},
        MalformedCase{"derive_four", "/level1/verb_derive/0", Json::array({1, 2, 3, 4}), "1",
                      "Невалидно съдържание: елемент 1 на level1.verb_derive трябва да е списък "
                      "от 2 стойности [дума, глагол]."},
        MalformedCase{"opp_empty", "/level1/verb_opp/2", Json::array(), "1",
                      "Невалидно съдържание: елемент 3 на level1.verb_opp трябва да е списък от "
                      "2 стойности [глагол, противоположен глагол]."},
        MalformedCase{"fill_answer_number", "/level1/filltext/ans/1", 5, "1",
                      "Невалидно съдържание: елемент 2 на level1.filltext.ans трябва да е текст."},
        MalformedCase{"cloze_answer_null", "/level2/verb_cloze/ans/5", nullptr, "2",
                      "Невалидно съдържание: елемент 6 на level2.verb_cloze.ans трябва да е "
                      "текст."},
        MalformedCase{"plural_number", "/level1/number_pairs",
                      Json::array({Json::array({"а", 2}), Json::array({"б", 2}),
                                   Json::array({"в", 2}), Json::array({"г", 2})}),
                      "1",
                      "Невалидно съдържание: стойност 2 на елемент 1 от level1.number_pairs "
                      "трябва да е текст."},
        MalformedCase{
            "level2_shortfall", "/level2/verb_choose",
            Json::array({Json::array({"а", "с"}), Json::array({"А!", "с"}), Json::array({"б", "с"}),
                         Json::array({"в", "с"})}),
            "both", "Недостатъчно думи за задача. Увеличи банката/шаблона. (verb_choose, ниво 2)"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// A malformed pool fails when it is taken apart, before its draw: nothing is drawn or marked.
TEST(Plan, MalformedPoolFailsBeforeTheDraw) {
    const Json tpl = default_with("/level1/match_pool/3", "котка");
    RandomSource rng(42);
    // Has the same seed as rng and is never handed to the planner, so it shows what an unused
    // generator would give next.
    RandomSource untouched(42);
    NoRepeatPicker picker;
    WorksheetPlan p;
    // Calls add_level directly because the helper plan() keeps its picker and generator to itself,
    // and their state after the failure is what matters here. Match is the first step of a level,
    // so no page can have been added before it.
    EXPECT_THROW(add_level(tpl, "level1", L1, picker, rng, p), GenerationError);
    EXPECT_TRUE(p.pages.empty());
    EXPECT_TRUE(picker.used().empty());
    EXPECT_EQ(rng.below(1u << 30), untouched.below(1u << 30));
}

// Pages put in another order keep their answers: each key answer names the page it now stands on.
TEST(Plan, ReorderedPagesKeepTheirKeyAnswers) {
    const WorksheetPlan was = plan(DEFAULT_TEMPLATE(), "both", 42);
    ASSERT_EQ(was.pages.size(), 16u);
    // order[p] is the old index of the page that moves to place p: order[0] is 3 and order[1] is
    // 8.
    std::vector<std::size_t> order(was.pages.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = (i * 5 + 3) % order.size();  // 16 pages, 5 and 16 coprime: each page once
    // reorder_pages changes the plan in place, so the original is kept for comparison.
    WorksheetPlan now = was;
    reorder_pages(now, order);
    ASSERT_EQ(now.key_answers.size(), was.key_answers.size());
    for (std::size_t p = 0; p < order.size(); ++p) {
        EXPECT_EQ(now.pages[p].typ, was.pages[order[p]].typ);
        EXPECT_EQ(now.pages[p].data, was.pages[order[p]].data);
    }
    for (std::size_t a = 0; a < was.key_answers.size(); ++a) {
        // An answer keeps its own place in the list and only its page number changes. Going
        // through order leads from the new page back to the old: an answer that belonged to page 3
        // now names page 0, and order[0] is 3.
        EXPECT_EQ(order[now.key_answers[a].page], was.key_answers[a].page) << a;
        EXPECT_EQ(now.key_answers[a].text, was.key_answers[a].text);
    }
}

}  // namespace
}  // namespace kvilo
