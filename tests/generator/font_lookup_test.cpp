/*
 * Tests how the program finds its own folder and the fonts that can show Cyrillic. The first
 * groups cover the pieces of a search: joining paths to the program folder, asking whether a path
 * exists, and reading the Windows folder from the environment. The later ones build a FontSearch
 * over folders in a temporary directory, run register_cyrillic_fonts and read back the face
 * registered under each font name. Registrations last beyond one search, so these tests put known
 * faces in place first or compare with faces loaded from the same files.
 */
#include "generator/font_lookup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generator/errors.hpp"
#include "pdf/font_registry.hpp"
#include "platform/utf8_path.hpp"
#include "support/case_names.hpp"
#include "support/fonts.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
namespace fs = std::filesystem;
using testing::registered_face_name;
using testing::ScopedEnv;
using testing::TempDir;

// This test program, made absolute while the working folder is still the one it starts in.
const fs::path OWN_FILE = fs::absolute(KVILO_TEST_FILE);

// A std::string, so that it can be added to literals on either side. The cast is needed because
// preferred_separator is a wide character on Windows.
const std::string SEPARATOR(1, static_cast<char>(fs::path::preferred_separator));

// Runs the test body in another working folder and comes back.
class WorkingDir {
  public:
    // previous_ is set before the body runs, so it holds the folder from before the change.
    explicit WorkingDir(const fs::path& dir) : previous_(fs::current_path()) {
        fs::current_path(dir);
    }
    // Runs on early returns too, so a failed ASSERT does not leave later tests in the wrong
    // folder.
    ~WorkingDir() { fs::current_path(previous_); }
    // A copy would change the working folder a second time when it is destroyed.
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

  private:
    fs::path previous_;
};

// Program folder.

TEST(ResourcePathTest, JoinsTheGivenProgramFolderAndTheRelativePath) {
    // Only the joint gets the system's separator; the slash inside the relative path stays as
    // written, on Windows too.
    EXPECT_EQ(resource_path("/opt/kvilo", "fonts/DejaVuSans.ttf"),
              "/opt/kvilo" + SEPARATOR + "fonts/DejaVuSans.ttf");
    EXPECT_EQ(resource_path("/opt/kvilo", "missing.txt"), "/opt/kvilo" + SEPARATOR + "missing.txt");
}

TEST(ResourcePathTest, PointsIntoTheFolderOfTheRunningExecutableWhateverTheWorkingFolder) {
    // Declared before the WorkingDir, so it is destroyed after it: the process has left this
    // folder by the time TempDir's destructor runs.
    const TempDir elsewhere;
    const WorkingDir in(elsewhere.path());
    const std::string own_file = resource_path(path_utf8(OWN_FILE.filename()));
    EXPECT_TRUE(utf8_path(own_file).is_absolute()) << own_file;
    // Compares the files themselves and not their spelling, so a path that reaches the program
    // through a link also passes.
    EXPECT_TRUE(fs::equivalent(utf8_path(own_file), OWN_FILE)) << own_file;
    EXPECT_EQ(program_dir(), path_utf8(utf8_path(own_file).parent_path()));
}

// Existence.

struct ExistsCase {
    // Also read by the test body: a name containing "Link" marks a case that needs symbolic links.
    const char* name;
    // A function, because the temporary folder it builds on does not exist until the test runs.
    std::function<std::string(const fs::path& dir)> make;
    bool exists;
};

class SafeExistsTest : public ::testing::TestWithParam<ExistsCase> {};

TEST_P(SafeExistsTest, TellsWhetherAnythingIsThere) {
    const TempDir dir;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the checks.
    std::ofstream(dir / "file.txt") << "x";
    fs::create_directory(dir / "folder");
    // Passing an error code keeps a system that refuses links from throwing, so the cases without
    // links still run there.
    std::error_code no_links;
    fs::create_symlink(dir / "file.txt", dir / "link", no_links);
    // gone.txt is never made. The link itself is there, but the answer has to be about its target.
    fs::create_symlink(dir / "gone.txt", dir / "broken-link", no_links);
    if (no_links && std::string_view(GetParam().name).find("Link") != std::string_view::npos) {
        GTEST_SKIP() << "this system makes no symbolic links here: " << no_links.message();
    }
    EXPECT_EQ(safe_exists(GetParam().make(dir.path())), GetParam().exists);
}

// The last two cases make the system report an error other than a plain missing file: file.txt is
// no folder to look in, and 5000 characters are more than common file systems allow for one name.
// safe_exists has to answer false for both instead of throwing.
INSTANTIATE_TEST_SUITE_P(
    Paths, SafeExistsTest,
    ::testing::Values(
        ExistsCase{"File", [](const fs::path& d) { return (d / "file.txt").string(); }, true},
        ExistsCase{"Folder", [](const fs::path& d) { return (d / "folder").string(); }, true},
        ExistsCase{"LinkToFile", [](const fs::path& d) { return (d / "link").string(); }, true},
        ExistsCase{"BrokenLink", [](const fs::path& d) { return (d / "broken-link").string(); },
                   false},
        ExistsCase{"Missing", [](const fs::path& d) { return (d / "missing").string(); }, false},
        ExistsCase{"Empty", [](const fs::path&) { return std::string(); }, false},
        ExistsCase{"UnderARegularFile",
                   [](const fs::path& d) { return (d / "file.txt" / "inner").string(); }, false},
        ExistsCase{"NameTooLong",
                   [](const fs::path& d) { return (d / std::string(5000, 'x')).string(); }, false}),
    testing::CaseName());

// The Windows font folder.

struct WindirCase {
    const char* name;
    // Optional, because a variable that is unset and one that is set but empty give different
    // folders: only the unset one falls back to C:\Windows.
    std::optional<std::string> windir;
    std::string fonts_dir;
};

class WindowsFontsDirTest : public ::testing::TestWithParam<WindirCase> {};

TEST_P(WindowsFontsDirTest, JoinsFontsToWindir) {
    EXPECT_EQ(windows_fonts_dir(GetParam().windir), GetParam().fonts_dir);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WindowsFontsDirTest,
    ::testing::Values(WindirCase{"Unset", std::nullopt, "C:\\Windows" + SEPARATOR + "Fonts"},
                      WindirCase{"Set", "D:\\WIN", "D:\\WIN" + SEPARATOR + "Fonts"},
                      WindirCase{"Empty", "", "Fonts"}),
    testing::CaseName());

TEST(FontSearchTest, ReadsWindirAndTheProgramFolderFromTheEnvironment) {
    {
        // Each setting lives in its own block, so its ScopedEnv is gone before the next one is
        // made.
        const ScopedEnv windir("WINDIR", "E:\\Windows");
        const FontSearch search = FontSearch::from_environment();
        EXPECT_EQ(search.windir, "E:\\Windows");
        EXPECT_TRUE(fs::equivalent(utf8_path(search.program_dir) / OWN_FILE.filename(), OWN_FILE));
    }
    {
        // A folder name in Cyrillic must come back as the same UTF-8 text, which a read through a
        // narrow Windows code page could spoil.
        const ScopedEnv windir("WINDIR", "D:\\Системна папка");
        EXPECT_EQ(FontSearch::from_environment().windir, "D:\\Системна папка");
    }
    {
        const ScopedEnv windir("WINDIR", std::nullopt);
        EXPECT_EQ(FontSearch::from_environment().windir, std::nullopt);
    }
}

// Windows looks environment names up without regard to case; Linux keeps `windir` apart.
TEST(FontSearchTest, FindsWindirSpelledInLowerCaseOnWindowsOnly) {
    // This has to come before the lower-case setting: on Windows both names mean one variable, and
    // clearing it second would wipe out the value just set.
    const ScopedEnv upper("WINDIR", std::nullopt);
    const ScopedEnv lower("windir", "E:\\Lower");
#ifdef _WIN32
    EXPECT_EQ(FontSearch::from_environment().windir, "E:\\Lower");
#else
    EXPECT_EQ(FontSearch::from_environment().windir, std::nullopt);
#endif
}

// Searching and registering.

// Markers that show whether a search changed the registrations.
const char* const MARK_REGULAR = "DejaVu Sans Mono Book";
const char* const MARK_BOLD = "DejaVu Sans Mono Bold";
const char* const FOLDER = "";  // as a source: make a folder instead of copying a font

// Compared as a whole, line breaks included. The folder in the text is fixed: it says
// C:\Windows\Fonts even though the tests search a temporary win folder.
const char* const NOT_FOUND_TEXT =
    "Не намерих шрифт с кирилица.\n\nРешение:\n1) Сложи до програмата: DejaVuSans.ttf и "
    "DejaVuSans-Bold.ttf\nили\n2) Провери дали имаш Arial/Calibri/Times/Tahoma в "
    "C:\\Windows\\Fonts.\n";

// How a search may end: by returning the two font names, by throwing FontNotFoundError, or by
// throwing FontLoadError for a path that was chosen but could not be loaded.
enum class Outcome { REGISTERED, NOT_FOUND, LOAD_FAILED };

struct SearchCase {
    const char* name;
    // Paths inside the temporary folder (app/, sys1/, sys2/, win/Fonts/) and the DejaVu file
    // copied there, or FOLDER.
    std::vector<std::pair<std::string, fs::path>> layout;
    // The faces below are checked after every outcome, so a failing case also states what the
    // failed search left registered.
    Outcome outcome;
    std::string regular_after;
    std::string bold_after;
};

class RegisterCyrillicFontsTest : public ::testing::TestWithParam<SearchCase> {};

// The copies get new file names, so a file's name says nothing about its face: a serif font may
// lie in app/DejaVuSans.ttf. The face name read back at the end therefore tells which file won.
TEST_P(RegisterCyrillicFontsTest, RegistersTheFirstFileFoundOfEachWeight) {
    const SearchCase& c = GetParam();
    const TempDir dir;
    for (const auto& [rel, source] : c.layout) {
        // copy_file and create_directory do not make missing parent folders.
        fs::create_directories((dir / rel).parent_path());
        if (source == FOLDER) {
            fs::create_directory(dir / rel);
        } else {
            fs::copy_file(source, dir / rel);
        }
    }
    FontSearch search;
    search.program_dir = (dir / "app").string();
    search.windir = (dir / "win").string();
    // Replaces the system folders by temporary ones, so that fonts installed on the machine cannot
    // decide a case.
    search.system_dirs = {(dir / "sys1").string(), (dir / "sys2").string()};
    // Every case starts from the mono faces, so a face registered by the case before cannot pass
    // for the result of this one.
    register_font(FONT_REGULAR, testing::DEJAVU_MONO.string());
    register_font(FONT_BOLD, testing::DEJAVU_MONO_BOLD.string());

    switch (c.outcome) {
        case Outcome::REGISTERED:
            EXPECT_EQ(register_cyrillic_fonts(search),
                      std::make_pair(std::string("BG"), std::string("BG-B")));
            break;
        case Outcome::NOT_FOUND:
            // Written out instead of EXPECT_THROW because the message is checked too. The failure
            // line is reached only when nothing was thrown.
            try {
                register_cyrillic_fonts(search);
                ADD_FAILURE() << "no FontNotFoundError";
            } catch (const FontNotFoundError& error) {
                EXPECT_STREQ(error.what(), NOT_FOUND_TEXT);
            }
            break;
        case Outcome::LOAD_FAILED:
            EXPECT_THROW(register_cyrillic_fonts(search), FontLoadError);
            break;
    }
    // Read after the switch, so it also covers searches that threw. Finding only one weight leaves
    // both markers in place: nothing is registered until both files are found. A bold file that
    // fails to load is different, for the regular face has been registered by then and stays.
    EXPECT_EQ(registered_face_name("BG"), c.regular_after);
    EXPECT_EQ(registered_face_name("BG-B"), c.bold_after);
}

const fs::path SANS = testing::DEJAVU_SANS;
const fs::path SANS_BOLD = testing::DEJAVU_SANS_BOLD;
const fs::path SERIF = testing::DEJAVU_SERIF;
const fs::path SERIF_BOLD = testing::DEJAVU_SERIF_BOLD;
// Stands for a font that exists and loads but lacks the letters needed, which the search must pass
// over.
const fs::path LATIN = testing::latin_only_font();

// Together the layouts fix the order of the search: the program folder, the system folders in
// their given order, then the Windows folder with Arial, Calibri, Times and Tahoma. Where places
// compete, one holds serif faces and the others sans, so the winner shows in the name. Each weight
// searches alone: regular may come from app while bold comes from timesbd.ttf. A font without
// Cyrillic is skipped, but a folder bearing a font's name counts as found, so the search stops
// there and fails although sys1 holds a good file.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RegisterCyrillicFontsTest,
    ::testing::Values(
        SearchCase{"ProgramFolderFirst",
                   {{"app/DejaVuSans.ttf", SERIF},
                    {"app/DejaVuSans-Bold.ttf", SERIF_BOLD},
                    {"sys1/DejaVuSans.ttf", SANS},
                    {"sys1/DejaVuSans-Bold.ttf", SANS_BOLD},
                    {"win/Fonts/arial.ttf", SANS},
                    {"win/Fonts/arialbd.ttf", SANS_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Serif Book",
                   "DejaVu Serif Bold"},
        SearchCase{"FirstSystemFolderBeforeSecond",
                   {{"sys1/DejaVuSans.ttf", SERIF},
                    {"sys1/DejaVuSans-Bold.ttf", SERIF_BOLD},
                    {"sys2/DejaVuSans.ttf", SANS},
                    {"sys2/DejaVuSans-Bold.ttf", SANS_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Serif Book",
                   "DejaVu Serif Bold"},
        SearchCase{"SystemFolderBeforeWindows",
                   {{"sys2/DejaVuSans.ttf", SANS},
                    {"sys2/DejaVuSans-Bold.ttf", SANS_BOLD},
                    {"win/Fonts/arial.ttf", SERIF},
                    {"win/Fonts/arialbd.ttf", SERIF_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Sans Book",
                   "DejaVu Sans Bold"},
        SearchCase{"WindowsArialFirst",
                   {{"win/Fonts/arial.ttf", SANS},
                    {"win/Fonts/arialbd.ttf", SANS_BOLD},
                    {"win/Fonts/calibri.ttf", SERIF},
                    {"win/Fonts/calibrib.ttf", SERIF_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Sans Book",
                   "DejaVu Sans Bold"},
        SearchCase{"WindowsCalibriBeforeTimesAndTahoma",
                   {{"win/Fonts/calibri.ttf", SERIF},
                    {"win/Fonts/calibrib.ttf", SERIF_BOLD},
                    {"win/Fonts/times.ttf", SANS},
                    {"win/Fonts/timesbd.ttf", SANS_BOLD},
                    {"win/Fonts/tahoma.ttf", SANS},
                    {"win/Fonts/tahomabd.ttf", SANS_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Serif Book",
                   "DejaVu Serif Bold"},
        SearchCase{"WindowsTimesBeforeTahoma",
                   {{"win/Fonts/times.ttf", SERIF},
                    {"win/Fonts/timesbd.ttf", SERIF_BOLD},
                    {"win/Fonts/tahoma.ttf", SANS},
                    {"win/Fonts/tahomabd.ttf", SANS_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Serif Book",
                   "DejaVu Serif Bold"},
        SearchCase{"WindowsTahomaLast",
                   {{"win/Fonts/tahoma.ttf", SANS}, {"win/Fonts/tahomabd.ttf", SANS_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Sans Book",
                   "DejaVu Sans Bold"},
        SearchCase{"WeightsSearchedIndependently",
                   {{"app/DejaVuSans.ttf", SERIF}, {"win/Fonts/timesbd.ttf", SANS_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Serif Book",
                   "DejaVu Sans Bold"},
        SearchCase{"FontsWithoutCyrillicArePassedOver",
                   {{"app/DejaVuSans.ttf", LATIN},
                    {"app/DejaVuSans-Bold.ttf", LATIN},
                    {"sys1/DejaVuSans.ttf", SERIF},
                    {"sys1/DejaVuSans-Bold.ttf", LATIN},
                    {"win/Fonts/arialbd.ttf", SERIF_BOLD}},
                   Outcome::REGISTERED,
                   "DejaVu Serif Book",
                   "DejaVu Serif Bold"},
        SearchCase{"OnlyFontsWithoutCyrillic",
                   {{"app/DejaVuSans.ttf", LATIN},
                    {"app/DejaVuSans-Bold.ttf", LATIN},
                    {"win/Fonts/arial.ttf", LATIN},
                    {"win/Fonts/arialbd.ttf", LATIN}},
                   Outcome::NOT_FOUND,
                   MARK_REGULAR,
                   MARK_BOLD},
        SearchCase{"NoFontAnywhere", {}, Outcome::NOT_FOUND, MARK_REGULAR, MARK_BOLD},
        SearchCase{"RegularOnly",
                   {{"app/DejaVuSans.ttf", SANS}, {"win/Fonts/arial.ttf", SANS}},
                   Outcome::NOT_FOUND,
                   MARK_REGULAR,
                   MARK_BOLD},
        SearchCase{"BoldOnly",
                   {{"win/Fonts/arialbd.ttf", SANS_BOLD}},
                   Outcome::NOT_FOUND,
                   MARK_REGULAR,
                   MARK_BOLD},
        SearchCase{"WindowsFileNamesForTheOtherWeight",
                   {{"win/Fonts/arialbd.ttf", SANS_BOLD}, {"win/Fonts/DejaVuSans.ttf", SANS}},
                   Outcome::NOT_FOUND,
                   MARK_REGULAR,
                   MARK_BOLD},
        SearchCase{"FolderNamedLikeTheRegularFileWinsAndFails",
                   {{"app/DejaVuSans.ttf", FOLDER},
                    {"sys1/DejaVuSans.ttf", SANS},
                    {"sys1/DejaVuSans-Bold.ttf", SANS_BOLD}},
                   Outcome::LOAD_FAILED,
                   MARK_REGULAR,
                   MARK_BOLD},
        SearchCase{"FolderNamedLikeTheBoldFileWinsAndFails",
                   {{"app/DejaVuSans.ttf", SERIF},
                    {"app/DejaVuSans-Bold.ttf", FOLDER},
                    {"sys1/DejaVuSans-Bold.ttf", SANS_BOLD}},
                   Outcome::LOAD_FAILED,
                   "DejaVu Serif Book",
                   MARK_BOLD}),
    testing::CaseName());

// The letters are checked on the font that is then registered, and a file is read once: a later
// search finds the face read the first time, whatever the file holds meanwhile.
TEST(RegisterCyrillicFontsTest, RegistersTheFaceWhoseLettersItCheckedAndReadsEachFileOnce) {
    const TempDir dir;
    fs::create_directories(dir / "app");
    const fs::path regular = dir / "app" / "DejaVuSans.ttf";
    const fs::path bold = dir / "app" / "DejaVuSans-Bold.ttf";
    fs::copy_file(SANS, regular);
    fs::copy_file(SANS_BOLD, bold);
    FontSearch search;
    search.program_dir = (dir / "app").string();
    // Both weights lie in the program folder, which is searched first, so no other place is
    // needed.
    search.system_dirs = {};

    register_cyrillic_fonts(search);
    // Loading the same path again must give the very face the search registered, which shows that
    // the file was not read into a second one.
    const FontFace checked = load_font(regular.string());
    EXPECT_EQ(find_font(FONT_REGULAR), checked);
    EXPECT_EQ(find_font(FONT_BOLD), load_font(bold.string()));

    // Removed first: MinGW's copy_file refuses to overwrite a file.
    fs::remove(regular);
    // The file now lacks Cyrillic. Had the next search read it again, it would have passed it
    // over; succeeding with the same face shows that the first reading was used.
    fs::copy_file(LATIN, regular);
    register_cyrillic_fonts(search);
    EXPECT_EQ(find_font(FONT_REGULAR), checked);
    // Confirms by name that the face is still the one from before the file was replaced.
    EXPECT_EQ(registered_face_name(FONT_REGULAR), "DejaVu Sans Book");
}

TEST(CyrillicFontsFromEnvironmentTest, FindTheSystemDejaVu) {
    // A font beside the test program would win over the system's, and the test would then show
    // nothing about the system folders.
    ASSERT_FALSE(fs::exists(resource_path("DejaVuSans.ttf")));
    // Earlier tests may have left DejaVu Sans registered under these names, which is just what is
    // expected below. The mono faces make sure that this search put it there.
    register_font(FONT_REGULAR, testing::DEJAVU_MONO.string());
    register_font(FONT_BOLD, testing::DEJAVU_MONO_BOLD.string());
    // Without an argument the search uses the real machine, so DejaVu Sans in both weights has to
    // be installed where it looks.
    EXPECT_EQ(register_cyrillic_fonts(), std::make_pair(std::string("BG"), std::string("BG-B")));
    EXPECT_EQ(registered_face_name(FONT_REGULAR), "DejaVu Sans Book");
    EXPECT_EQ(registered_face_name(FONT_BOLD), "DejaVu Sans Bold");
}

}  // namespace
}  // namespace kvilo
