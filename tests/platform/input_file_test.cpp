/*
 * Runs read_input_file against real files, a folder, a pipe and a device, and checks the exact
 * bytes or the exact Bulgarian error text. Each table case builds its own input in a fresh
 * TempDir, then the read either returns or throws InputFileError, and both outcomes are compared
 * with the same Case. A /proc file covers input whose reported size says nothing about its
 * content. The last two tests check the wording helpers, file_error_text and size_text, without
 * touching a file.
 */
#include "platform/input_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/temp_dir.hpp"

namespace kvilo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_bytes;

inline constexpr const char* NOT_REGULAR =
    ": това не е обикновен файл, а устройство или канал; чета само обикновени файлове";

// Each read either gives the bytes or fails at once with a text that names the file; a pipe and
// a device that never ends are refused without being read.
TEST(ReadInputFileTest, ReadsRegularFilesWithinTheLimitAndRefusesTheRest) {
    // The path is known only once make has run in the case's folder, so message holds just the
    // part that follows it.
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> make;
        std::uintmax_t limit;
        std::optional<std::string> bytes;  // what is read, or nothing when refused
        std::string message;               // after the path
    };
    // A megabyte and a half that no shift of a piece would leave equal.
    std::string large;
    // The counter keeps growing, so the text has no fixed period, and a piece read twice, dropped
    // or put in the wrong place would show in the comparison. The loop stops at the first length
    // of at least 1,572,864 bytes.
    for (int i = 0; large.size() < 1536 * 1024; ++i) {
        large += std::to_string(i) + ',';
    }
    const auto file = [](const char* name, std::string bytes) {
        // Captures by value because the returned function runs later, in the loop body, when the
        // parameters of the outer lambda are gone.
        return [=](const TempDir& dir) {
            write_bytes(dir / name, bytes);
            return dir / name;
        };
    };
    for (const Case& c : {
             Case{"Small", file("a.txt", "Ана\r\nБоби"), 64, "Ана\r\nБоби", ""},
             Case{"Empty", file("e.txt", ""), 64, "", ""},
             Case{"AtTheLimit", file("l.txt", std::string(10, 'x')), 10, std::string(10, 'x'), ""},
             Case{"AsLargeAsAFont", file("font.ttf", large), 2 * large.size(), large, ""},
             Case{"OverTheLimit", file("o.txt", std::string(11, 'x')), 10, std::nullopt,
                  ": файлът е твърде голям; най-много са 10 байта"},
             Case{"OverAMegabyteLimit",
                  [](const TempDir& dir) {
                      write_bytes(dir / "big.json", "{}");
                      // Grows the two-byte file to 67,108,865 bytes, one more than the limit,
                      // without the test having to hold or write that much data.
                      fs::resize_file(dir / "big.json", 64 * 1024 * 1024 + 1);
                      return dir / "big.json";
                  },
                  64 * 1024 * 1024, std::nullopt, ": файлът е твърде голям; най-много са 64 MB"},
             Case{"Missing", [](const TempDir& dir) { return dir / "missing.txt"; }, 64,
                  std::nullopt, ": няма такъв файл или папка (No such file or directory)"},
             Case{"Folder", [](const TempDir& dir) { return dir.path(); }, 64, std::nullopt,
                  ": това е папка, а не файл (Is a directory)"},
             Case{"NameTooLong",
                  [](const TempDir& dir) { return dir / (std::string(300, 'x') + ".txt"); }, 64,
                  std::nullopt, ": името на файла е твърде дълго (File name too long)"},
             Case{"Pipe",
                  [](const TempDir& dir) {
                      // Nothing opens the pipe for writing, so a plain blocking open for reading
                      // would wait here forever instead of giving the refusal.
                      mkfifo((dir / "pipe").c_str(), 0600);
                      return dir / "pipe";
                  },
                  64, std::nullopt, NOT_REGULAR},
             Case{"EndlessDevice", [](const TempDir&) { return fs::path("/dev/zero"); }, 64,
                  std::nullopt, NOT_REGULAR},
         }) {
        // Lives outside the try block, so the folder is still there while the file is read and
        // while a caught error is checked.
        const TempDir dir;
        const fs::path path = c.make(dir);
        try {
            const std::string bytes = read_input_file(path, c.limit);
            // An empty optional equals no string, not even an empty one, so a read that should
            // have been refused fails here without a check of its own.
            EXPECT_EQ(bytes, c.bytes) << c.name;
        } catch (const InputFileError& error) {
            // The reverse case: an error is right only where the table expects no bytes.
            EXPECT_FALSE(c.bytes) << c.name;
            EXPECT_EQ(error.what(), path.string() + c.message) << c.name;
        }
    }
}

// A file under /proc reports no size and holds text all the same: it is read whole, and still
// no further than its limit.
TEST(ReadInputFileTest, ReadsAFileThatReportsNoSizeWithinItsLimit) {
    const fs::path status = "/proc/self/status";
    // The rest of the test means something only if the reported size is 0, so it stops here when
    // that does not hold.
    ASSERT_EQ(fs::file_size(status), 0u);
    const std::string text = read_input_file(status, 64 * 1024);
    // The opening label, the closing newline and a field from the middle together stand for the
    // whole text, whose other values change from run to run.
    EXPECT_TRUE(text.starts_with("Name:\t")) << text;
    EXPECT_TRUE(text.ends_with('\n')) << text;
    EXPECT_NE(text.find("\nPid:\t"), std::string::npos) << text;
    try {
        // The reported size of 0 is within 16, so the limit can be enforced only by counting the
        // bytes that really arrive.
        read_input_file(status, 16);
        // Reached only when the read returns, which would otherwise let the test pass without
        // checking anything.
        ADD_FAILURE() << "no InputFileError";
    } catch (const InputFileError& error) {
        EXPECT_STREQ(error.what(),
                     "/proc/self/status: файлът е твърде голям; най-много са 16 байта");
    }
}

TEST(FileErrorTextTest, LeadsTheCommonCausesInWordsATeacherKnows) {
    struct Case {
        int error;
        std::string text;
    };
    // EACCES and EPERM share one Bulgarian lead and differ only in the system's text in brackets.
    // EIO has no lead, so the system's text stands alone, without brackets.
    for (const Case& c : {
             Case{ENOENT, "/d/f: няма такъв файл или папка (No such file or directory)"},
             Case{EISDIR, "/d/f: това е папка, а не файл (Is a directory)"},
             Case{ENOSPC, "/d/f: на диска няма място (No space left on device)"},
             Case{ENAMETOOLONG, "/d/f: името на файла е твърде дълго (File name too long)"},
             Case{EACCES, "/d/f: нямаш права за достъп (Permission denied)"},
             Case{EPERM, "/d/f: нямаш права за достъп (Operation not permitted)"},
             Case{EROFS, "/d/f: дискът е само за четене (Read-only file system)"},
             Case{EIO, "/d/f: Input/output error"},
         }) {
        // The path is only quoted in the text, so it need not exist. The generic category reads
        // the number as an errno value.
        EXPECT_EQ(file_error_text("/d/f", {c.error, std::generic_category()}), c.text);
    }
}

TEST(SizeTextTest, NamesWholeKilobytesAndMegabytes) {
    EXPECT_EQ(size_text(64 * 1024), "64 KB");
    EXPECT_EQ(size_text(std::uintmax_t{64} * 1024 * 1024), "64 MB");
    // One and a half kilobytes is not a whole number of them, so the size is given in bytes rather
    // than rounded.
    EXPECT_EQ(size_text(1536), "1536 байта");
    EXPECT_EQ(size_text(10), "10 байта");
}

}  // namespace
}  // namespace kvilo
