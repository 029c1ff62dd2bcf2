/*
 * Finds hunspell's two files and answers questions about spelling from them. load_dictionary() has
 * find_dictionary() go through the folders of a DictionarySearch and builds a Dictionary on the
 * pair it returns. knows() and suggestions() share one Hunspell object and take the same mutex
 * around it.
 */
#include "template/dictionary.hpp"

#include <hunspell.hxx>

#include <system_error>

#include "platform/program_file.hpp"
#include "platform/utf8_path.hpp"

namespace kvilo {

namespace {

namespace fs = std::filesystem;

// Words of today's spelling that the dictionary lacks: the pronoun "ѝ" (her) is written with a
// grave accent to tell it from the conjunction "и".
constexpr std::array<std::string_view, 1> WORDS_THE_DICTIONARY_LACKS = {"ѝ"};

// With the error code a path that cannot be examined counts as no file, and the search goes on
// without an exception.
bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<DictionaryFiles> files_in(const fs::path& dir) {
    // Joined to an empty folder, the names would be relative and lead to the working directory.
    if (dir.empty()) {
        return std::nullopt;
    }
    const std::string name(DICTIONARY_NAME);
    DictionaryFiles files{dir / utf8_path(name + ".aff"), dir / utf8_path(name + ".dic")};
    if (is_file(files.aff) && is_file(files.dic)) {
        return files;
    }
    return std::nullopt;
}

}  // namespace

DictionarySearch DictionarySearch::from_environment() {
    DictionarySearch search;
    std::error_code error;
    const fs::path program = program_file(error);
    // When the program's path is unknown the folder stays empty, and the system's folders are
    // still searched.
    if (!error) {
        search.program_dir = program.parent_path();
    }
    return search;
}

std::optional<DictionaryFiles> find_dictionary(const DictionarySearch& search) {
    if (auto files = files_in(search.program_dir)) {
        return files;
    }
    for (const fs::path& dir : search.system_dirs) {
        if (auto files = files_in(dir)) {
            return files;
        }
    }
    return std::nullopt;
}

Dictionary::Dictionary(const DictionaryFiles& files)
    : hunspell(std::make_unique<Hunspell>(library_path(files.aff).c_str(),
                                          library_path(files.dic).c_str())) {}

// Defined here because the unique_ptr needs the complete Hunspell type to delete it, and the
// header only declares the class.
Dictionary::~Dictionary() = default;

bool Dictionary::knows(std::string_view word) const {
    for (const std::string_view lacking : WORDS_THE_DICTIONARY_LACKS) {
        if (word == lacking) {
            return true;
        }
    }
    const std::lock_guard lock(mutex);
    const auto [known, first_time] = looked_up.try_emplace(std::string(word), false);
    // The false put in for a new word is replaced before the lock is released, so no other thread
    // takes it for an answer.
    if (first_time) {
        known->second = hunspell->spell(known->first);
    }
    return known->second;
}

std::vector<std::string> Dictionary::suggestions(std::string_view word) const {
    const std::lock_guard lock(mutex);
    return hunspell->suggest(std::string(word));
}

std::unique_ptr<Dictionary> load_dictionary(const DictionarySearch& search) {
    const auto files = find_dictionary(search);
    if (!files) {
        return nullptr;
    }
    return std::make_unique<Dictionary>(*files);
}

}  // namespace kvilo
