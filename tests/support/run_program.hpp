#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvilo::testing {

struct ProgramRun {
    int exit_code = -1;
    std::string out;  // what it printed, read as text
    std::string err;
};

// Runs `program` with `args` (UTF-8, passed as they are, no shell between) in the folder
// `working_dir`, with nothing on its standard input, and waits for it to end.
ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& working_dir);

}  // namespace kvilo::testing
