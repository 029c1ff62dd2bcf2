// The safe save on Windows, where a PDF open in a reader holds its file against being replaced.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "generator/errors.hpp"
#include "platform/input_file.hpp"
#include "platform/utf8_path.hpp"
#include "support/case_names.hpp"
#include "support/messages.hpp"
#include "support/temp_dir.hpp"
#include "worksheet/output_file.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
namespace fs = std::filesystem;
using testing::names_in;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

TEST(WindowsSafeSaveTest, ReplacesAFileNamedInCyrillicWithSpaces) {
    const TempDir dir;
    const fs::path target = dir.path() / utf8_path("работен лист 2б.pdf");
    write_bytes(target, "old content that is longer than the new one");
    write_output_file(target, std::string("%PDF-new\0\r\nbytes", 17));
    EXPECT_EQ(read_bytes(target), std::string("%PDF-new\0\r\nbytes", 17));
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"работен лист 2б.pdf"});
}

// How a reader may hold the PDF it shows: some let no one else at it, most let others read and
// write but not delete or replace it.
struct HeldCase {
    const char* name;
    DWORD share;
};

class HeldOpenTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldOpenTest, RefusesAsAnOpenPdfAndLeavesItAsItWas) {
    const TempDir dir;
    const fs::path target = dir.path() / utf8_path("лист.pdf");
    write_bytes(target, "%PDF-old");
    const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, GetParam().share, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        write_output_file(target, "%PDF-new");
        ADD_FAILURE() << "the save went through";
    } catch (const OutputPermissionError& error) {
        EXPECT_STREQ(error.what(), testing::REFUSED_SAVE_TEXT);
    }
    CloseHandle(held);
    EXPECT_EQ(read_bytes(target), "%PDF-old");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"лист.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Readers, HeldOpenTest,
                         ::testing::Values(HeldCase{"SharingNothing", 0},
                                           HeldCase{"SharingReadAndWrite",
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE}),
                         testing::CaseName());

// A folder the file dialog hands over with "/" (as Qt writes paths) that refuses a new file, as
// Program Files does: the message names it with Windows' "\\" and sends the teacher elsewhere.
TEST(WindowsSafeSaveTest, ARefusingFolderIsNamedWithBackslashes) {
    const TempDir dir;
    const fs::path folder = dir.path() / utf8_path("Работни листове");
    fs::create_directory(folder);
    FileSystemOps ops = FileSystemOps::real();
    const std::error_code refused = std::make_error_code(std::errc::permission_denied);
    ops.open = [refused](const std::string&, int&) { return refused; };
    const std::string forward = path_utf8(fs::path(folder.generic_wstring()));
    ASSERT_EQ(forward.find('\\'), std::string::npos) << forward;
    try {
        write_output_file(utf8_path(forward + "/лист.pdf"), "%PDF", ops);
        ADD_FAILURE() << "the save went through";
    } catch (const OutputPermissionError& error) {
        EXPECT_FALSE(error.in_use());
        EXPECT_EQ(error.what(), "Не мога да запиша PDF файла в тази папка.\n\n" +
                                    file_error_text(folder, refused) +
                                    "\nИзбери друга папка, например Документи.");
        EXPECT_NE(path_utf8(folder).find("\\Работни листове"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace kvilo
