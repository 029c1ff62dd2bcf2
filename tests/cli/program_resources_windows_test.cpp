// What Explorer, the Start menu and the installed-programs list read from kvilo-cli.exe: its icon
// and its version details, which must name the program and the version being built.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8_path.hpp"

namespace kvilo {
namespace {

// The version details' block for Bulgarian in Unicode.
constexpr const wchar_t* STRINGS = L"\\StringFileInfo\\040204B0\\";

// Both tests work on version details that SetUp loads afresh. The pointers VerQueryValueW gives
// out lead into details, so they need no freeing but are good only while that buffer stays as it
// is.
class ProgramResources : public ::testing::Test {
  protected:
    void SetUp() override {
        const DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
        // Zero is how the size call reports failure; stopping here keeps an empty buffer from
        // reaching the next call.
        ASSERT_NE(size, 0u) << "kvilo-cli.exe carries no version details";
        details.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, details.data()));
    }

    std::string text(const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(STRINGS) + name;
        if (!VerQueryValueW(details.data(), path.c_str(), reinterpret_cast<void**>(&value),
                            &length) ||
            length == 0) {
            // A missing or empty entry shows up as a readable mismatch instead of a read through a
            // null pointer.
            return "(none)";
        }
        return path_utf8(std::filesystem::path(std::wstring(value)));
    }

    const std::filesystem::path program = utf8_path(KVILO_CLI);
    std::vector<char> details;
};

TEST_F(ProgramResources, NameTheProgramAndItsVersion) {
    EXPECT_EQ(text(L"ProductName"), "КВИЛО");
    EXPECT_EQ(text(L"ProductVersion"), KVILO_VERSION);
    EXPECT_EQ(text(L"FileVersion"), KVILO_VERSION);
    EXPECT_EQ(text(L"OriginalFilename"), "kvilo-cli.exe");
    EXPECT_EQ(text(L"FileDescription"), "КВИЛО: работни листове от командния ред");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(details.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each DWORD holds two 16-bit parts: MS 0x00010002 with LS 0x00030000 reads as 1.2.3. The low
    // half of LS, a fourth part, is left out of the comparison.
    const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, KVILO_VERSION);
}

TEST_F(ProgramResources, CarryTheIcon) {
    // Index -1 with no arrays asks for the number of icons and extracts none.
    EXPECT_EQ(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 1u);
    HICON large = nullptr;
    ASSERT_EQ(ExtractIconExW(program.c_str(), 0, &large, nullptr, 1), 1u);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(large, &info));
    BITMAP picture{};
    GetObjectW(info.hbmColor, sizeof(picture), &picture);
    EXPECT_EQ(picture.bmWidth, GetSystemMetrics(SM_CXICON));
    // GetIconInfo creates both bitmaps for the caller, who deletes them apart from the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(large);
}

}  // namespace
}  // namespace kvilo
