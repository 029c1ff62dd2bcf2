#pragma once

#include <filesystem>
#include <system_error>

namespace kvilo {

// The absolute path of the running executable; sets `error` when the system cannot tell it.
std::filesystem::path program_file(std::error_code& error);

}  // namespace kvilo
