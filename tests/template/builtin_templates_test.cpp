/*
 * Ties the templates built into the program to the JSON files in the source tree: the same set of
 * names, the same bytes and a lookup that returns the listed entry. The parameterised tests then
 * take each template in turn and check its written form, name, title, validity and spelling. A
 * theme file without an entry fails, and so does an entry without a file. The source tree has to
 * be present when the tests run, and the spelling test needs an installed dictionary.
 */
#include "template/builtin_templates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "support/case_names.hpp"
#include "template/default_template.hpp"
#include "template/dictionary.hpp"
#include "template/spelling.hpp"
#include "template/template_text.hpp"
#include "template/validate.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;

const fs::path TEMPLATE_DIR = fs::path(KVILO_SOURCE_DIR) / "src/template";

// Binary mode keeps the line ends as they are stored, which the comparison byte for byte needs. A
// file that cannot be opened reads as empty text.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file each built-in template is made from: the basic one, or a theme of its own name.
fs::path source_of(const BuiltinTemplate& builtin) {
    return builtin.name == "osnoven"
               ? TEMPLATE_DIR / "default_template.json"
               : TEMPLATE_DIR / "themes" / (std::string(builtin.name) + ".json");
}

TEST(BuiltinTemplates, TheBasicTemplateComesFirstThenEveryThemeFile) {
    const auto all = builtin_templates();
    // The test has to stop here on an empty list, because front() and subspan(1) below need a
    // first entry.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().name, "osnoven");
    EXPECT_EQ(all.front().text, default_template_text());
    std::set<std::string> themes;
    for (const auto& entry : fs::directory_iterator(TEMPLATE_DIR / "themes")) {
        if (entry.path().extension() == ".json") {
            themes.insert(entry.path().stem().string());
        }
    }
    std::set<std::string> built_in;
    for (const auto& builtin : all.subspan(1)) {
        built_in.insert(std::string(builtin.name));
    }
    EXPECT_EQ(built_in, themes);
    // The set swallows a repeated name, so the sizes are compared too: with one name given twice,
    // built_in.size() + 1 falls one short of all.size().
    EXPECT_EQ(built_in.size() + 1, all.size()) << "a name twice";
}

// The themes come in the order a teacher's year runs through them, whatever their file names.
TEST(BuiltinTemplates, ThemesOfTheYearKeepTheirOrder) {
    const std::vector<std::string> year = {"esen",       "zima",      "prolet",   "lyato",
                                           "uchilishte", "semeystvo", "zhivotni", "praznitsi",
                                           "grad",       "prikazki",  "hrana",    "balgaria"};
    std::vector<std::string> listed;
    for (const auto& builtin : builtin_templates()) {
        if (std::find(year.begin(), year.end(), builtin.name) != year.end()) {
            listed.emplace_back(builtin.name);
        }
    }
    // The year's order cut down to the themes that are listed. Only the relative order is tested:
    // a theme missing from the list does not fail here, nor does one that the year does not name.
    std::vector<std::string> in_order;
    for (const auto& name : year) {
        if (std::find(listed.begin(), listed.end(), name) != listed.end()) {
            in_order.push_back(name);
        }
    }
    EXPECT_EQ(listed, in_order);
    // With fewer than two themes listed, the comparison above would hold for any order.
    ASSERT_GE(listed.size(), 2u);
}

TEST(BuiltinTemplates, FindsEachByItsNameAndNothingElse) {
    for (const auto& builtin : builtin_templates()) {
        // Addresses are compared, so the lookup must return the entry in the list itself and the
        // list must stay in one place between calls.
        EXPECT_EQ(find_builtin_template(builtin.name), &builtin);
    }
    for (const char* name : {"", "Osnoven", "osnoven ", "esen.json", "нищо"}) {
        EXPECT_EQ(find_builtin_template(name), nullptr) << name;
    }
    EXPECT_TRUE(builtin_template_names().starts_with("osnoven, esen, zima"))
        << builtin_template_names();
}

class EachBuiltinTemplate : public ::testing::TestWithParam<BuiltinTemplate> {};

TEST_P(EachBuiltinTemplate, IsItsFileByteForByteAndWritesItBackUnchanged) {
    const BuiltinTemplate& builtin = GetParam();
    EXPECT_EQ(builtin.text, file_text(source_of(builtin)));
    // This holds only while the file is laid out exactly as template_json_text writes it, down to
    // spacing and member order.
    EXPECT_EQ(template_json_text(builtin.parsed()), builtin.text);
}

TEST_P(EachBuiltinTemplate, HasANameForTheCommandLineAndItsMetaNameAsTitle) {
    const BuiltinTemplate& builtin = GetParam();
    // regex_match has to cover the whole name: a lower-case Latin letter, then only such letters,
    // digits and underscores.
    EXPECT_TRUE(std::regex_match(std::string(builtin.name), std::regex("[a-z][a-z0-9_]*")));
    const Template tpl = builtin.parsed();
    ASSERT_TRUE(tpl["meta"]["name"].is_string());
    EXPECT_EQ(builtin.title, tpl["meta"]["name"].get<std::string>());
}

TEST_P(EachBuiltinTemplate, Validates) {
    const auto [ok, msg] = validate_template(GetParam().parsed());
    EXPECT_TRUE(ok) << msg;
}

TEST_P(EachBuiltinTemplate, HasNoWordTheDictionaryDoesNotKnow) {
    const auto dictionary = load_dictionary(DictionarySearch{});
    ASSERT_NE(dictionary, nullptr) << "hunspell-bg is not installed";
    for (const auto& warning : check_spelling(GetParam().parsed(), *dictionary)) {
        // ADD_FAILURE does not end the test, so one run reports every unknown word of the
        // template.
        ADD_FAILURE() << spelling_warning_text(warning);
    }
}

// The begin and the end come from two separate calls, so both must view the same array.
INSTANTIATE_TEST_SUITE_P(, EachBuiltinTemplate,
                         ::testing::ValuesIn(builtin_templates().begin(),
                                             builtin_templates().end()),
                         testing::CaseName());

}  // namespace
}  // namespace kvilo
