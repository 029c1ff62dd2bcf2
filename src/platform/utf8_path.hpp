#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvilo {

// File names travel through the program as UTF-8 text. A path made from a plain narrow string would
// go through the ANSI code page on Windows, which turns Cyrillic names into question marks; these
// two go through UTF-8 on every system, and on Linux keep the bytes exactly as they are.
std::filesystem::path utf8_path(std::string_view utf8);
std::string path_utf8(const std::filesystem::path& path);

// The path as a C++ library that opens files by a narrow name takes it: UTF-8 on Linux; on Windows
// the extended form "\\?\C:\…" in UTF-8, which hunspell opens through the wide calls there, so
// that a Cyrillic folder name reaches the file.
std::string library_path(const std::filesystem::path& path);

}  // namespace kvilo
