// Templates from colleagues and the internet, however broken: each ends in a clear Bulgarian
// message or a correct worksheet, never a crash, a hang or a partial file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "generator/errors.hpp"
#include "support/temp_dir.hpp"
#include "template/default_template.hpp"
#include "template/template_text.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The file's bytes: the built-in template with one change, or a text of its own.
using Bytes = std::function<std::string()>;

// Builds the bytes only when the case runs: the returned function takes its own copies of the
// pointer and of the value's maker, so the table holds small closures rather than, say, a 50 MB
// string per entry. The copies also let it outlive this call.
Bytes changed(const std::string& pointer, std::function<Json()> value) {
    return [=] {
        Json tpl = DEFAULT_TEMPLATE();
        // The pointer walks keys and array positions from 0: "/level2/match_pool/3/0" replaces the
        // first item of the fourth entry and leaves the rest of the template as it was.
        tpl[Json::json_pointer(pointer)] = value();
        return template_file_bytes(tpl);
    };
}

// Hands over raw bytes without passing through Json, which could not hold a NaN literal, broken
// UTF-8 or unbalanced syntax as such. The positions in messages count from 1: in bytes_not_utf8
// the ten characters up to the second opening quote of {"meta": "... come first, so the bad byte
// is at 11.
Bytes text(std::string bytes) {
    return [bytes] { return bytes; };
}

// The running number keeps the entries distinct: many(3, "Въпрос ") gives "Въпрос 0", "Въпрос 1"
// and "Въпрос 2".
Json many(std::size_t n, const std::string& prefix) {
    Json list = Json::array();
    for (std::size_t i = 0; i < n; ++i)
        list.push_back(prefix + std::to_string(i));
    return list;
}

// The three ways a case may end, in the order they can happen: read_template_file throws
// TemplateReadError, build_pdf throws GenerationError, or build_pdf returns. Another exception
// type is caught by neither handler and fails the test.
enum class Outcome { refused_at_read, generation_error, worksheet };

struct HostileCase {
    const char* name;
    Bytes bytes;
    Outcome outcome;
    std::string message_start;  // of the refusal or the error; empty for a worksheet
    // Compared only when build_pdf returns. A case that leaves it out expects 17; answers_10000
    // sets 106, because its long key adds 89 pages.
    int pages = 17;             // of the worksheet
    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the struct as a dump of its bytes.
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileTemplate : public ::testing::TestWithParam<HostileCase> {};

// Takes the bytes through a real file, as a template would arrive, then reads and builds in two
// separate try blocks, so that an error is tied to the stage that raised it.
TEST_P(HostileTemplate, EndsInAMessageOrAWorksheet) {
    const auto& c = GetParam();
    TempDir dir;
    const auto file = dir / "t.json";
    testing::write_bytes(file, c.bytes());
    const auto out = dir / "out.pdf";

    // Declared outside the try because the build below needs it after a successful read.
    Json tpl;
    try {
        tpl = read_template_file(file);
    } catch (const TemplateReadError& e) {
        EXPECT_EQ(c.outcome, Outcome::refused_at_read) << e.what();
        // Only the start is compared, so a case can give "Ред 1" and leave the rest of the
        // parser's message open.
        EXPECT_THAT(e.what(), ::testing::StartsWith(c.message_start));
        return;
    }
    // The read succeeded here. ASSERT rather than EXPECT stops a case that should have been
    // refused before it is built.
    ASSERT_NE(c.outcome, Outcome::refused_at_read);
    try {
        EXPECT_EQ(build_pdf(out, tpl).pages, c.pages);
        // Reached only if build_pdf returned, so a case that expected a generation error fails
        // here instead of passing silently.
        EXPECT_EQ(c.outcome, Outcome::worksheet);
        EXPECT_GT(fs::file_size(out), 1000u);
    } catch (const GenerationError& e) {
        EXPECT_EQ(c.outcome, Outcome::generation_error) << e.what();
        EXPECT_THAT(e.what(), ::testing::StartsWith(c.message_start));
        // A failed generation must leave no output under the final name, not even a partial one.
        EXPECT_FALSE(fs::exists(out));
    }
    // Nothing but the template and, on success, the PDF: no temporary file left behind.
    const auto expected_files = c.outcome == Outcome::worksheet ? 2 : 1;
    // A default-constructed iterator is the end, so the distance is the number of entries: t.json
    // and out.pdf after a worksheet, t.json alone after an error.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              expected_files);
}

const std::string MALFORMED = "Невалидно съдържание";
// Followed in the table by the path of the offending field; a std::string, so that + can join it
// to a literal.
const std::string INVALID = "Невалиден шаблон: ";

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileTemplate,
    ::testing::Values(
        HostileCase{"number_as_match_word", changed("/level1/match_pool/0/0", [] { return 5; }),
                    Outcome::generation_error, MALFORMED},
        HostileCase{"null_as_question", changed("/questions/2", [] { return nullptr; }),
                    Outcome::generation_error, MALFORMED},
        HostileCase{"object_as_crossword_word",
                    changed("/level2/crossword/1/0", [] { return Json::object(); }),
                    Outcome::generation_error, MALFORMED},
        HostileCase{"array_as_copy_text",
                    changed("/level1/verb_copy_text", [] { return Json::array({"а"}); }),
                    Outcome::generation_error,
                    INVALID + "level1.verb_copy_text трябва да е текст."},
        HostileCase{"number_as_order_sentence",
                    changed("/level1/order_sentences",
                            [] {
                                // Six entries, as in empty_strings_where_allowed, which ends in a
                                // worksheet: the type of the entries makes the difference, not
                                // their number.
                                return Json::array({1, 2, 3, 4, 5, 6});
                            }),
                    Outcome::generation_error, MALFORMED},
        HostileCase{
            "cloze_text_object", changed("/level2/verb_cloze/text", [] { return Json::object(); }),
            Outcome::generation_error,
            INVALID + "level2.verb_cloze трябва да има bank/ans (списъци) и text (стринг)."},
        HostileCase{"empty_match_words",
                    changed("/level1/match_pool",
                            [] {
                                // A single pair is refused with a message naming the pool. Twelve
                                // copies of the same pair, in the next case, get past that check
                                // and fail later for want of usable words.
                                return Json::array({Json::array({"", "x"})});
                            }),
                    Outcome::generation_error, INVALID + "level1.match_pool"},
        HostileCase{"twelve_empty_match_words",
                    changed("/level1/match_pool",
                            [] {
                                Json pool = Json::array();
                                for (int i = 0; i < 12; ++i)
                                    pool.push_back({"", "x"});
                                return pool;
                            }),
                    Outcome::generation_error, "Недостатъчно думи за задача."},
        HostileCase{"empty_strings_where_allowed",
                    changed("/level1/order_sentences",
                            [] {
                                return Json::array({"", "", "", "", "", ""});
                            }),
                    Outcome::worksheet, ""},
        HostileCase{
            "words_that_normalise_to_nothing",
            changed("/level1/number_pairs",
                    [] {
                        // Json::array is needed: a plain braced list of pairs that each begin with
                        // a string would become an object with the keys "!", "?", "…" and "-".
                        return Json::array({{"!", "а"}, {"?", "б"}, {"…", "в"}, {"-", "г"}});
                    }),
            Outcome::generation_error, "Недостатъчно думи за задача."},
        HostileCase{"word_of_100000_characters",
                    changed("/level1/crossword/0/0", [] { return std::string(100000, 'x'); }),
                    Outcome::worksheet, ""},
        HostileCase{"match_word_of_100000_characters",
                    changed("/level2/match_pool/3/0", [] { return std::string(100000, 'x'); }),
                    Outcome::worksheet, ""},
        HostileCase{"questions_100000",
                    changed("/questions", [] { return many(100000, "Въпрос "); }),
                    Outcome::worksheet, ""},
        HostileCase{"answers_10000",
                    changed("/level1/filltext/ans", [] { return many(10000, "отговор"); }),
                    // The key keeps every answer, on 90 pages of its own.
                    Outcome::worksheet, "", 106},
        HostileCase{"copy_text_of_10000_lines",
                    changed("/level2/verb_copy_text",
                            [] {
                                // Grows to "ред 0" through "ред 9999", each with its line break.
                                // The case keeps the default 17 pages, so the extra lines must not
                                // add any.
                                std::string t;
                                for (int i = 0; i < 10000; ++i)
                                    t += "ред " + std::to_string(i) + "\n";
                                return t;
                            }),
                    Outcome::worksheet, ""},
        HostileCase{"nesting_far_beyond_the_bound",
                    text(std::string(200000, '[') + std::string(200000, ']')),
                    Outcome::refused_at_read, "Текстът е вложен в повече от 256 нива."},
        HostileCase{"nan_literal", text(R"({"meta": NaN})"), Outcome::refused_at_read, "Ред 1"},
        HostileCase{"infinity_literal", text("[-Infinity]"), Outcome::refused_at_read, "Ред 1"},
        HostileCase{"lone_surrogate_escape", text(R"({"meta": "\ud800"})"),
                    Outcome::refused_at_read, "Ред 1"},
        HostileCase{"bytes_not_utf8", text("{\"meta\": \"\xC3\x28\"}"), Outcome::refused_at_read,
                    "Ред 1, знак 11: текстът не е валиден UTF-8."},
        HostileCase{"byte_order_mark",
                    [] { return "\xEF\xBB\xBF" + template_file_bytes(DEFAULT_TEMPLATE()); },
                    Outcome::refused_at_read,
                    "Текстът започва със знак за ред на байтовете (BOM)."},
        HostileCase{"file_of_50_megabytes",
                    changed("/meta", [] { return Json::array({std::string(50'000'000, 'a')}); }),
                    Outcome::worksheet, ""}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kvilo
