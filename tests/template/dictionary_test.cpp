/*
 * Tests the search for the file pair bg_BG.aff and bg_BG.dic across folders, and the answers of
 * the Dictionary loaded from it. The search tests write small dictionaries into a temporary
 * folder, with a different made-up word in each, so that knows() shows which one was opened. The
 * last test uses the dictionary installed on the system.
 */
#include "template/dictionary.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/utf8_path.hpp"
#include "support/temp_dir.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A dictionary of a few words, in `dir`.
void write_dictionary(const fs::path& dir, const std::vector<std::string>& words) {
    // A .dic file starts with the number of its words. The .aff file sets only the encoding and
    // has no affix rules, so no inflected forms are derived from the words.
    fs::create_directories(dir);
    testing::write_bytes(dir / "bg_BG.aff", "SET UTF-8\n");
    std::string dic = std::to_string(words.size()) + "\n";
    for (const auto& word : words) {
        dic += word + "\n";
    }
    testing::write_bytes(dir / "bg_BG.dic", dic);
}

TEST(DictionarySearch, TakesTheProgramFolderFirstThenTheSystemsInOrder) {
    const TempDir dirs;
    // A Cyrillic folder name, as a teacher's Windows user folder may be.
    const fs::path program = dirs.path() / utf8_path("програма");
    write_dictionary(program, {"котак"});
    write_dictionary(dirs / "first", {"кучак"});
    write_dictionary(dirs / "second", {"мишак"});
    fs::create_directories(dirs / "empty");

    DictionarySearch search{program, {dirs / "empty", dirs / "first", dirs / "second"}};
    auto found = find_dictionary(search);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->aff, program / "bg_BG.aff");
    EXPECT_EQ(found->dic, program / "bg_BG.dic");
    EXPECT_TRUE(Dictionary(*found).knows("котак"));

    // With no program folder the search goes on to the system folders: "empty" holds no files and
    // is passed over, and "first" wins over "second".
    search.program_dir.clear();
    found = find_dictionary(search);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dic, dirs / "first" / "bg_BG.dic");
    EXPECT_TRUE(Dictionary(*found).knows("кучак"));
}

TEST(DictionarySearch, PassesOverAFolderWithOneFileOfThePair) {
    const TempDir dirs;
    fs::create_directories(dirs / "half");
    testing::write_bytes(dirs / "half" / "bg_BG.dic", "1\nкотак\n");
    write_dictionary(dirs / "whole", {"кучак"});
    const auto found = find_dictionary({dirs / "half", {dirs / "whole"}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->aff, dirs / "whole" / "bg_BG.aff");
}

TEST(DictionarySearch, FindsNothingWhereNoFolderHoldsIt) {
    const TempDir dirs;
    // Three ways of finding nothing: a folder without the files, a folder that does not exist and
    // an empty path.
    const DictionarySearch search{dirs.path(), {dirs / "missing", fs::path()}};
    EXPECT_FALSE(find_dictionary(search));
    EXPECT_EQ(load_dictionary(search), nullptr);
}

// hunspell-bg, which the program depends on, in the system's folder.
TEST(Dictionary, KnowsBulgarianWordsAndGuessesAtTypos) {
    const auto dictionary = load_dictionary(DictionarySearch{});
    ASSERT_NE(dictionary, nullptr);
    for (const char* word : {"котка", "Котката", "училище", "по-голям", "се", "ѝ"}) {
        EXPECT_TRUE(dictionary->knows(word)) << word;
    }
    // "мария" is spelled correctly but needs its capital, so it counts as unknown like the two
    // typos.
    for (const char* word : {"училеще", "кнгиа", "мария"}) {
        EXPECT_FALSE(dictionary->knows(word)) << word;
    }
    const auto guesses = dictionary->suggestions("училеще");
    // Only the presence of the right word is checked, as its rank among the guesses depends on the
    // installed dictionary.
    EXPECT_NE(std::find(guesses.begin(), guesses.end(), "училище"), guesses.end());
}

}  // namespace
}  // namespace kvilo
