#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace kvilo {

// The Bulgarian dictionary's two files are this name with .aff and .dic.
inline constexpr std::string_view DICTIONARY_NAME = "bg_BG";

// Where Linux distributions put hunspell's dictionaries (Debian's hunspell-bg: the first).
inline constexpr std::array<std::string_view, 2> DICTIONARY_SYSTEM_DIRS = {
    "/usr/share/hunspell", "/usr/share/myspell/dicts"};

// The places searched for the dictionary, as for the fonts: the program's folder first, where the
// Windows installer puts it, then the system's.
struct DictionarySearch {
    std::filesystem::path program_dir;  // empty: not searched
    std::vector<std::filesystem::path> system_dirs{DICTIONARY_SYSTEM_DIRS.begin(),
                                                   DICTIONARY_SYSTEM_DIRS.end()};

    // The running program's folder and the system's.
    static DictionarySearch from_environment();
};

struct DictionaryFiles {
    std::filesystem::path aff;
    std::filesystem::path dic;
};

// The first folder of the search that holds both files of the dictionary, or nothing.
std::optional<DictionaryFiles> find_dictionary(const DictionarySearch& search);

// The words of a language that hunspell knows. Safe to use from several threads.
class Dictionary {
  public:
    explicit Dictionary(const DictionaryFiles& files);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Whether `word` (UTF-8) is spelt right: as the dictionary has it, or capitalised.
    bool knows(std::string_view word) const;

    // The dictionary's guesses at what a word it does not know should be, best first.
    std::vector<std::string> suggestions(std::string_view word) const;

  private:
    std::unique_ptr<Hunspell> hunspell;
    mutable std::mutex mutex;
    // A template says a word many times: each is looked up once.
    mutable std::unordered_map<std::string, bool> looked_up;
};

// The dictionary the search finds, loaded; nothing when it finds none.
std::unique_ptr<Dictionary> load_dictionary(const DictionarySearch& search);

}  // namespace kvilo
