/*
 * Tests the table that maps a name to a loaded font, the errors for files that cannot be loaded,
 * and the text widths taken from registered fonts. Names are registered through free functions and
 * stay known after a call returns, so the tests use different names to keep out of each other's
 * way. The tests of bad files make them in a temporary folder and check that a failed registration
 * changes nothing.
 */
#include "pdf/font_registry.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/case_names.hpp"
#include "support/fonts.hpp"
#include "support/temp_dir.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
namespace fs = std::filesystem;
using testing::registered_face_name;

struct FontFileCase {
    const char* name;
    fs::path file;
    const char* face;
};

class RegisterFontTest : public ::testing::TestWithParam<FontFileCase> {};

TEST_P(RegisterFontTest, MakesTheFileFindableByName) {
    const FontFileCase& c = GetParam();
    // The three cases reuse the name "REG", so when they run in one process each also replaces the
    // font of the one before.
    register_font("REG", c.file.string());
    EXPECT_EQ(registered_face_name("REG"), c.face);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RegisterFontTest,
    ::testing::Values(FontFileCase{"Sans", testing::DEJAVU_SANS, "DejaVu Sans Book"},
                      FontFileCase{"SansBold", testing::DEJAVU_SANS_BOLD, "DejaVu Sans Bold"},
                      FontFileCase{"Serif", testing::DEJAVU_SERIF, "DejaVu Serif Book"}),
    testing::CaseName());

TEST(FontRegistryTest, RegisteringANameAgainReplacesItAndLeavesHeldFacesWorking) {
    register_font("SWAP", testing::DEJAVU_SANS.string());
    // A face handed out earlier must outlive its place in the table: after the second registration
    // the name leads to the serif font, while this one still answers as the sans.
    const FontFace held = find_font("SWAP");
    register_font("SWAP", testing::DEJAVU_SERIF.string());
    EXPECT_EQ(registered_face_name("SWAP"), "DejaVu Serif Book");
    EXPECT_EQ(testing::face_name(held), "DejaVu Sans Book");
}

TEST(FontRegistryTest, KeepsNamesApart) {
    register_font("ONE", testing::DEJAVU_SANS.string());
    register_font("TWO", testing::DEJAVU_SERIF_BOLD.string());
    EXPECT_EQ(registered_face_name("ONE"), "DejaVu Sans Book");
    EXPECT_EQ(registered_face_name("TWO"), "DejaVu Serif Bold");
}

TEST(FontRegistryTest, FindsNothingUnderAnUnregisteredName) {
    // An unknown name gives a null face here, whereas text_width throws for one.
    EXPECT_EQ(find_font("NEVER-REGISTERED"), nullptr);
}

// Unloadable files.

struct BadFileCase {
    const char* name;
    // Makes the bad file inside a temporary folder and returns its path.
    std::function<fs::path(const fs::path& dir)> make;
};

// Reads the first bytes of a file. The size must not exceed the file's length, or the rest of the
// string stays filled with zero bytes.
std::string head_of(const fs::path& path, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

class FontLoadErrorTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(FontLoadErrorTest, ThrowsWithThePathAndReasonAndKeepsTheEarlierFace) {
    const testing::TempDir dir;
    const fs::path bad = GetParam().make(dir.path());
    // A good font goes in first, so that the failed registration below has something it could
    // damage.
    register_font("KEPT", testing::DEJAVU_SERIF.string());

    try {
        register_font("KEPT", bad.string());
        // Reached only when nothing was thrown. FAIL returns from the test, so the checks after
        // the try block are then skipped.
        FAIL() << "no FontLoadError";
    } catch (const FontLoadError& error) {
        const std::string lead = "Не мога да заредя шрифта " + bad.string() + ":\n\n";
        const std::string text = error.what();
        EXPECT_TRUE(text.starts_with(lead)) << text;
        // Text beyond the lead shows that a reason follows the path; its wording is left open, as
        // it differs with the kind of file.
        EXPECT_GT(text.size(), lead.size()) << "no reason given";
    }
    EXPECT_EQ(registered_face_name("KEPT"), "DejaVu Serif Book");

    // The same failure under a name not used before must not leave an entry behind.
    EXPECT_THROW(register_font("UNUSED-NAME", bad.string()), FontLoadError);
    EXPECT_EQ(find_font("UNUSED-NAME"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FontLoadErrorTest,
    ::testing::Values(
        BadFileCase{"Folder",
                    [](const fs::path& dir) {
                        // A folder with a font's file name, so neither the name nor the mere
                        // existence of the path is enough to accept it.
                        fs::create_directory(dir / "DejaVuSans.ttf");
                        return dir / "DejaVuSans.ttf";
                    }},
        BadFileCase{"NotAFont",
                    [](const fs::path& dir) {
                        testing::write_bytes(dir / "notes.ttf", "Това не е шрифт.\n");
                        return dir / "notes.ttf";
                    }},
        BadFileCase{"Empty",
                    [](const fs::path& dir) {
                        testing::write_bytes(dir / "empty.ttf", "");
                        return dir / "empty.ttf";
                    }},
        BadFileCase{"CutShort",
                    [](const fs::path& dir) {
                        // The first 2000 bytes keep the real start of a font, so the file looks
                        // right at first, but the data its table directory points to is mostly cut
                        // off.
                        testing::write_bytes(dir / "cut.ttf", head_of(testing::DEJAVU_SANS, 2000));
                        return dir / "cut.ttf";
                    }},
        BadFileCase{"Missing", [](const fs::path& dir) { return dir / "missing.ttf"; }},
        BadFileCase{"Pipe",
                    [](const fs::path& dir) {
                        // Opening a pipe for reading normally waits until someone opens it for
                        // writing, which nobody does here, and /dev/zero below never comes to an
                        // end. A loader that simply opened and read to the end would hang on both
                        // instead of throwing.
                        mkfifo((dir / "pipe.ttf").c_str(), 0600);
                        return dir / "pipe.ttf";
                    }},
        BadFileCase{"EndlessDevice", [](const fs::path&) { return fs::path("/dev/zero"); }}),
    testing::CaseName());

TEST(TextWidthTest, IsTheSumOfTheFontFilesAdvances) {
    register_font("WIDE", testing::DEJAVU_SANS_BOLD.string());
    // The texts cover Cyrillic, punctuation and symbols, a single letter, and the empty text,
    // whose sum has no terms.
    for (const std::string text : {"Ниво 1 (по-лесно)", "„кон“ – • → ↔ □ —", "W", ""}) {
        EXPECT_NEAR(text_width("WIDE", 13, text),
                    testing::advance_width(testing::DEJAVU_SANS_BOLD, 13, text), 1e-9)
            << text;
    }
    // Guards against a width that ignores the size.
    EXPECT_GT(text_width("WIDE", 20, "ш"), text_width("WIDE", 10, "ш"));
}

TEST(TextWidthTest, RefusesAnUnregisteredName) {
    // A missing registration is reported as std::logic_error, a mistake in the program, unlike the
    // FontLoadError for a bad file.
    EXPECT_THROW(text_width("NO-SUCH-FONT", 10, "а"), std::logic_error);
}

}  // namespace
}  // namespace kvilo
