#pragma once

// Runs the real kvilo-cli binary (KVILO_CLI) the way a script would.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace kvilo::testing {

// Made absolute while the working folder is still the one the tests start in.
inline const std::filesystem::path CLI = std::filesystem::absolute(KVILO_CLI);

// Runs kvilo-cli with `args` in `dir`.
inline ProgramRun run_cli_with(const TempDir& dir, const std::vector<std::string>& args) {
    return run_program(CLI, args, dir.path());
}

// The same with the arguments given as words between spaces.
inline ProgramRun run_cli(const TempDir& dir, const std::string& words) {
    std::istringstream in(words);
    std::vector<std::string> args;
    for (std::string word; in >> word;) {
        args.push_back(word);
    }
    return run_cli_with(dir, args);
}

}  // namespace kvilo::testing
