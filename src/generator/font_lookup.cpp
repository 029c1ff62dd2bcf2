/*
 * Finds a regular and a bold font that can draw Bulgarian and registers the pair for the pages.
 * For each weight a list of candidate paths is built from a FontSearch, and the first path that
 * exists and holds the whole alphabet is taken. Registration comes last, once both searches have
 * succeeded, apart from the case where a bold file fails to load. The path helpers used on the way
 * also locate files beside the executable.
 */
#include "generator/font_lookup.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "generator/errors.hpp"
#include "pdf/font_registry.hpp"
#include "platform/environment.hpp"
#include "platform/program_file.hpp"
#include "platform/utf8_path.hpp"

namespace kvilo {

namespace {

namespace fs = std::filesystem;

inline constexpr const char* FONT_NOT_FOUND_TEXT =
    "Не намерих шрифт с кирилица.\n"
    "\n"
    "Решение:\n"
    "1) Сложи до програмата: DejaVuSans.ttf и DejaVuSans-Bold.ttf\n"
    "или\n"
    "2) Провери дали имаш Arial/Calibri/Times/Tahoma в C:\\Windows\\Fonts.\n";

inline constexpr const char* DEFAULT_WINDIR = "C:\\Windows";

// The files of one font weight, in the order they are tried.
struct FontFiles {
    std::string_view dejavu;
    std::array<std::string_view, 4> windows;
};

inline constexpr FontFiles REGULAR_FILES{"DejaVuSans.ttf",
                                         {"arial.ttf", "calibri.ttf", "times.ttf", "tahoma.ttf"}};
inline constexpr FontFiles BOLD_FILES{
    "DejaVuSans-Bold.ttf", {"arialbd.ttf", "calibrib.ttf", "timesbd.ttf", "tahomabd.ttf"}};

// A `name` that is itself an absolute path replaces `dir`, as operator/ of std::filesystem does.
std::string join(const std::string& dir, std::string_view name) {
    return path_utf8(utf8_path(dir) / utf8_path(name));
}

// With the two default system folders this gives seven paths per weight: DejaVu beside the
// program, DejaVu in each system folder, then the four Windows files. The order is the preference,
// since first_usable stops at the first match.
std::vector<std::string> candidates(const FontSearch& search, const FontFiles& files) {
    std::vector<std::string> paths{join(search.program_dir, files.dejavu)};
    for (const std::string& dir : search.system_dirs) {
        paths.push_back(join(dir, files.dejavu));
    }
    const std::string fonts_dir = windows_fonts_dir(search.windir);
    for (const std::string_view name : files.windows) {
        paths.push_back(join(fonts_dir, name));
    }
    return paths;
}

// The thirty letters of the Bulgarian alphabet in both cases: a font that lacks any of them would
// print worksheets with holes in every word.
inline constexpr std::u32string_view BULGARIAN_LETTERS =
    U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯабвгдежзийклмнопрстуфхцчшщъьюя";

// Glyph 0 is what a font gives for a character it lacks, so a single such letter rules the font
// out.
bool draws_bulgarian(const pdf::Font& font) {
    return std::all_of(BULGARIAN_LETTERS.begin(), BULGARIAN_LETTERS.end(),
                       [&font](char32_t letter) { return font.glyph(letter) != 0; });
}

std::optional<std::string> first_usable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // The existence test keeps absent paths away from load_font, whose FontLoadError would end
        // the search.
        if (safe_exists(path) && draws_bulgarian(*load_font(path))) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string program_dir() {
    std::error_code error;
    const fs::path exe = program_file(error);
    if (error) {
        throw GenerationError("Не намирам папката на програмата:\n\n" + error.message());
    }
    return path_utf8(exe.parent_path());
}

std::string resource_path(std::string_view rel_path) {
    return resource_path(program_dir(), rel_path);
}

std::string resource_path(const std::string& program_folder, std::string_view rel_path) {
    return join(program_folder, rel_path);
}

bool safe_exists(const std::string& p) {
    if (p.empty()) {
        return false;
    }
    try {
        std::error_code error;
        // The error_code overload answers false for file system errors; the catch below takes
        // whatever is still thrown, such as a failed allocation.
        return fs::exists(utf8_path(p), error);
    } catch (...) {
        return false;
    }
}

std::string windows_fonts_dir(const std::optional<std::string>& windir) {
    return join(windir.value_or(DEFAULT_WINDIR), "Fonts");
}

FontSearch FontSearch::from_environment() {
    FontSearch search;
    // Qualified because the member `program_dir` hides the function of that name here.
    search.program_dir = kvilo::program_dir();
    search.windir = environment_variable("WINDIR");
    return search;
}

std::pair<std::string, std::string> register_cyrillic_fonts(const FontSearch& search) {
    const std::vector<std::string> regular_paths = candidates(search, REGULAR_FILES);
    const std::vector<std::string> bold_paths = candidates(search, BOLD_FILES);
    const std::optional<std::string> regular = first_usable(regular_paths);
    if (!regular) {
        throw FontNotFoundError(FONT_NOT_FOUND_TEXT);
    }
    std::optional<std::string> bold;
    try {
        bold = first_usable(bold_paths);
    } catch (const FontLoadError&) {
        // As when the two are registered in turn: the regular font found stays registered.
        register_font(FONT_REGULAR, *regular);
        throw;
    }
    if (!bold) {
        throw FontNotFoundError(FONT_NOT_FOUND_TEXT);
    }
    // Reached only with both paths in hand, so a bold font found nowhere leaves the registry as it
    // was.
    register_font(FONT_REGULAR, *regular);
    register_font(FONT_BOLD, *bold);
    return {std::string(FONT_REGULAR), std::string(FONT_BOLD)};
}

std::pair<std::string, std::string> register_cyrillic_fonts() {
    return register_cyrillic_fonts(FontSearch::from_environment());
}

}  // namespace kvilo
