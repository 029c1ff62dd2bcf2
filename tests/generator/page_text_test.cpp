/*
 * Reads texts out of JSON page content and pins down the wording of the error when a value has the
 * wrong shape. A PageContent is built with the place its content belongs to; its readers return
 * plain strings or fail with a message that opens with that place. The failure cases sit in one
 * table and run through failure_of, so an entry holds only the part after the shared lead. Two
 * small helpers, for member lookup and for numbering, are tested at the end.
 */
#include "generator/page_text.hpp"

#include <gtest/gtest.h>

#include "support/page_checks.hpp"

namespace kvilo {
namespace {

using testing::failure_of;

// The two-argument form yields „title“ (level) in messages. The level label has parentheses of its
// own, which is why the lead below ends in a double one.
const PageContent CROSSWORD_PAGE("Кръстословица", "Ниво 1 (по-лесно)");
const std::string CROSSWORD_LEAD =
    "Невалидно съдържание на страница „Кръстословица“ (Ниво 1 (по-лесно)): ";

TEST(PageContent, GivesTextsAsTheyAre) {
    // Json::array is needed here: a bare list of two-element lists that start with a string would
    // become a JSON object.
    const Json pairs = Json::array({{"котка", "Мяука."}, {"", "Празна."}});
    EXPECT_EQ(CROSSWORD_PAGE.text("котка", "дума 1"), "котка");
    EXPECT_EQ(CROSSWORD_PAGE.texts({"а", "", "в"}, "questions", "въпрос"),
              (std::vector<std::string>{"а", "", "в"}));
    EXPECT_EQ(CROSSWORD_PAGE.item_texts(pairs, "crossword", 1, "описание"),
              (std::vector<std::string>{"Мяука.", "Празна."}));
    // The last argument caps how many elements are read, so one of the two pairs gives a text.
    EXPECT_EQ(CROSSWORD_PAGE.item_texts(pairs, "crossword", 0, "дума", 1),
              (std::vector<std::string>{"котка"}));
    EXPECT_TRUE(CROSSWORD_PAGE.texts(Json::array(), "questions", "въпрос").empty());
}

TEST(PageContent, OnlyTheFirstElementsAreRead) {
    // The second pair holds numbers and would fail if it were read; with a cap of 1 it is not
    // reached.
    const Json pairs = {{"котка", "Мяука."}, {1, 2}};
    EXPECT_EQ(CROSSWORD_PAGE.item_texts(pairs, "crossword", 0, "дума", 1),
              (std::vector<std::string>{"котка"}));
}

TEST(PageContent, NamesTheValueThatIsNoText) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, since CROSSWORD_PAGE has namespace scope, and the texts
        // they return are dropped.
        std::function<void()> read;
        std::string fault;
    };
    // Positions in messages count from one: the bad value at index 2 is reported as "въпрос 3". A
    // pair without the wanted index gets the same message as one with a non-text value there.
    const Case cases[] = {
        {"number", [] { CROSSWORD_PAGE.text(3, "дума 3"); }, "дума 3 трябва да е текст."},
        {"null", [] { CROSSWORD_PAGE.text(nullptr, "дума 1"); }, "дума 1 трябва да е текст."},
        {"object", [] { CROSSWORD_PAGE.text(Json::object(), "verb_copy_text"); },
         "verb_copy_text трябва да е текст."},
        {"array", [] { CROSSWORD_PAGE.text(Json::array({"а"}), "дума 2"); },
         "дума 2 трябва да е текст."},
        {"list element",
         [] {
             CROSSWORD_PAGE.texts({"а", "б", false}, "questions", "въпрос");
         },
         "въпрос 3 трябва да е текст."},
        {"list that is text", [] { CROSSWORD_PAGE.texts("а | б", "questions", "въпрос"); },
         "questions трябва да е списък."},
        {"list of pairs that is null",
         [] { CROSSWORD_PAGE.item_texts(nullptr, "crossword", 0, "дума"); },
         "crossword трябва да е списък."},
        {"value in a pair",
         [] {
             CROSSWORD_PAGE.item_texts(Json::array({{"а", "б"}, {"в", 7}}), "crossword", 1,
                                       "описание");
         },
         "описание 2 трябва да е текст."},
        {"pair too short",
         [] {
             CROSSWORD_PAGE.item_texts({{"а", "б"}, {"в"}}, "crossword", 1, "описание");
         },
         "описание 2 трябва да е текст."},
        {"pair that is text", [] { CROSSWORD_PAGE.item_texts({"котка"}, "crossword", 0, "дума"); },
         "дума 1 трябва да е текст."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of(c.read), CROSSWORD_LEAD + c.fault) << c.name;
    }
}

TEST(PageContent, ContentOfNoPageIsNamedAsGiven) {
    // With one argument the phrase follows "на" unchanged, without the word for page or quotes.
    // fail() adds the closing full stop itself.
    const PageContent builder("кръстословицата");
    EXPECT_EQ(failure_of([&] { builder.text(1.5, "дума 3"); }),
              "Невалидно съдържание на кръстословицата: дума 3 трябва да е текст.");
    EXPECT_EQ(failure_of([&] { builder.fail("нещо не е наред"); }),
              "Невалидно съдържание на кръстословицата: нещо не е наред.");
}

TEST(MemberOrNull, FindsMembersOfObjectsOnly) {
    const Json pack = {{"bank", {"роза"}}, {"text", "Текст"}};
    EXPECT_EQ(member_or_null(pack, "text"), "Текст");
    EXPECT_EQ(member_or_null(pack, "bank"), Json({"роза"}));
    EXPECT_TRUE(member_or_null(pack, "sent").is_null());
    // An array is not searched, even though its element has the member.
    EXPECT_TRUE(member_or_null(Json::array({pack}), "text").is_null());
    EXPECT_TRUE(member_or_null("text", "text").is_null());
}

TEST(Numbered, CountsFromOne) {
    EXPECT_EQ(numbered("дума", 0), "дума 1");
    EXPECT_EQ(numbered("описание", 11), "описание 12");
}

}  // namespace
}  // namespace kvilo
