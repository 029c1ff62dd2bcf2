#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvilo {

// The names the pages draw with.
inline constexpr std::string_view FONT_REGULAR = "BG";
inline constexpr std::string_view FONT_BOLD = "BG-B";

// Where Linux distributions put DejaVu.
inline constexpr std::array<std::string_view, 2> DEJAVU_SYSTEM_DIRS = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};

// The absolute folder of the running executable.
std::string program_dir();

// `rel_path` inside the program's folder (or inside `program_folder`); existence is not tested.
std::string resource_path(std::string_view rel_path);
std::string resource_path(const std::string& program_folder, std::string_view rel_path);

// Whether anything (file or folder) is at `p`, following links. False for an empty path, a broken
// link and whenever the test itself fails; never throws.
bool safe_exists(const std::string& p);

// The Windows font folder for a WINDIR value: C:\Windows\Fonts when WINDIR is unset.
std::string windows_fonts_dir(const std::optional<std::string>& windir);

// The places searched for the Cyrillic fonts.
struct FontSearch {
    std::string program_dir;
    std::optional<std::string> windir;  // the WINDIR environment variable
    std::vector<std::string> system_dirs{DEJAVU_SYSTEM_DIRS.begin(), DEJAVU_SYSTEM_DIRS.end()};

    // The running program's folder and WINDIR as the environment has them.
    static FontSearch from_environment();
};

// Finds a regular and a bold font with Cyrillic letters, the regular in the order program folder
// (DejaVuSans.ttf), the DejaVu system folders, then Arial, Calibri, Times and Tahoma in the
// Windows font folder; the bold likewise with the bold files. The first path that exists and has
// every letter of the Bulgarian alphabet wins; a font without them is passed over. A file that
// cannot be read as a font throws FontLoadError and no later path is tried.
// Registers them as FONT_REGULAR and FONT_BOLD and returns those names. Throws FontNotFoundError,
// registering nothing, when either font is found nowhere.
std::pair<std::string, std::string> register_cyrillic_fonts(const FontSearch& search);
std::pair<std::string, std::string> register_cyrillic_fonts();

}  // namespace kvilo
