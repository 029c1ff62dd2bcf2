/*
 * Checks that saving a PDF ends either with the complete new content under the target name or with
 * the old file and its folder as they were. The save writes a hidden file beside the target and
 * renames it over the target at the end, and FileSystemOps lets a test replace single steps of
 * that path with its own functions. Most tests save into a fresh TempDir, then compare the file's
 * bytes and the set of names in the folder, so a leftover hidden file shows up as an extra name.
 * Failures are told apart by exception type, OutputPermissionError for a refusal and
 * GenerationError for the rest, and by the exact message. The last test covers is_same_file, which
 * tells whether two paths lead to one file.
 */
#include "worksheet/output_file.hpp"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "generator/errors.hpp"
#include "platform/input_file.hpp"
#include "support/case_names.hpp"
#include "support/messages.hpp"
#include "support/temp_dir.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;
namespace fs = std::filesystem;
using testing::names_in;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

// The text expected of a failure that is not a refusal. The path is the one the message must name,
// which may be the folder and not the target.
std::string failure_text(const fs::path& path, int error) {
    return "Не мога да запиша PDF файла:\n\n" +
           file_error_text(path, {error, std::generic_category()});
}

// What a refused save says: an open viewer where the system says the file is busy, else the
// system's own cause at the file.
std::string refused_text(const fs::path& target, int error) {
    // For these two errors the text is fixed: neither the path nor the system's cause appears in
    // it.
    if (error == EBUSY || error == ETXTBSY) {
        return testing::REFUSED_SAVE_TEXT;
    }
    return "Не мога да запиша PDF файла.\n\n" +
           file_error_text(target, {error, std::generic_category()}) +
           "\nЗапиши го на друго място или с друго име.";
}

// What a folder that refuses a new file says: where to save instead.
std::string folder_refused_text(const fs::path& folder, int error) {
    // Takes the folder, not the target, because no file of the target's name was at fault.
    return "Не мога да запиша PDF файла в тази папка.\n\n" +
           file_error_text(folder, {error, std::generic_category()}) +
           "\nИзбери друга папка, например Документи.";
}

// Success.

class WriteOutputFileTest : public ::testing::TestWithParam<bool> {};

// With the parameter true an old file of 43 bytes stands in the way of 14 new ones, so writing
// over it without cutting it short would leave its tail behind.
TEST_P(WriteOutputFileTest, LeavesExactlyTheNewContentUnderTheTargetName) {
    const bool target_exists = GetParam();
    const TempDir dir;
    const fs::path target = dir / "работен лист.pdf";
    if (target_exists) {
        write_bytes(target, "old content that is longer than the new one");
    }
    // The length is given because the content has a zero byte inside: 8 bytes, the zero and 5 more
    // make 14. Built from the bare literal, the string would end after "%PDF-new".
    write_output_file(target, std::string("%PDF-new\0bytes", 14));
    EXPECT_EQ(read_bytes(target), std::string("%PDF-new\0bytes", 14));
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"работен лист.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Targets, WriteOutputFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Replaced" : "Created");
                         });

// The umask belongs to the whole process, so the old one is put back right after the save. With
// 022 an ordinary new file gets 0666 without the write bits of group and others, that is 0644; a
// private temporary file's 0600 must not survive the rename.
TEST(SafeSaveTest, GivesTheNewFileThePermissionsTheUmaskAllows) {
    const TempDir dir;
    const mode_t previous = umask(022);
    write_output_file(dir / "out.pdf", "%PDF");
    umask(previous);
    struct stat info {};
    ASSERT_EQ(stat((dir / "out.pdf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A name of 250 bytes is allowed; the hidden file beside it must not be longer than the 255 the
// file system takes.
TEST(SafeSaveTest, SavesUnderANameNearTheLengthLimit) {
    const TempDir dir;
    // 246 letters and ".pdf" make 250 bytes. A hidden name with a dot before, a dot after and six
    // more characters would come to 258, over the limit, so the save has to shorten the name
    // inside it.
    const fs::path target = dir / (std::string(246, 'x') + ".pdf");
    write_output_file(target, "%PDF");
    EXPECT_EQ(read_bytes(target), "%PDF");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{target.filename().string()}));
}

TEST(SafeSaveTest, WritesThroughAHiddenFileBesideTheTargetThenRenamesIt) {
    const TempDir dir;
    const fs::path target = dir / "out.pdf";
    FileSystemOps ops = FileSystemOps::real();
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> renamed;
    // The capture copies the real function before the assignment replaces it, so the hook can
    // still call it. The refused first call creates no file and leaves fd unset.
    ops.open = [&, real = ops.open](const std::string& path, int& fd) {
        opened.push_back(path);
        // The first name is taken, as if another save were under way.
        return opened.size() == 1 ? std::make_error_code(std::errc::file_exists) : real(path, fd);
    };
    ops.rename = [&, real = ops.rename](const std::string& from, const std::string& to) {
        renamed.emplace_back(from, to);
        return real(from, to);
    };

    write_output_file(target, "%PDF", ops);

    // A taken name must lead to a second try under another name, not to an error or to writing
    // into the file that is there.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    for (const std::string& temp : opened) {
        EXPECT_EQ(fs::path(temp).parent_path(), dir.path());
        EXPECT_TRUE(fs::path(temp).filename().string().starts_with(".out.pdf.")) << temp;
        // Nine characters of ".out.pdf." and six that vary from try to try, 15 in all.
        EXPECT_EQ(fs::path(temp).filename().string().size(), std::string(".out.pdf.").size() + 6);
    }
    ASSERT_EQ(renamed.size(), 1u);
    // Only the name that was really opened is moved onto the target; the taken one is left to its
    // owner.
    EXPECT_EQ(renamed[0], std::make_pair(opened[1], target.string()));
    EXPECT_EQ(read_bytes(target), "%PDF");
}

// Injected failures.

enum class Step { OPEN, WRITE, SYNC, CLOSE, RENAME };

// One failing step and the errno it reports. For example RenameBusy fails the rename with EBUSY
// and expects a refusal with the open viewer text.
struct InjectedCase {
    const char* name;
    Step step;
    int error;
    // True where OutputPermissionError is expected, false where a plain GenerationError is.
    bool refusal;
};

std::error_code code(int error) {
    return {error, std::generic_category()};
}

// Replaces one operation and keeps the real ones for the others, so the steps before the failing
// one do happen on the disk and leave something to clean up.
FileSystemOps failing_at(Step step, int error) {
    FileSystemOps ops = FileSystemOps::real();
    switch (step) {
        case Step::OPEN:
            ops.open = [=](const std::string&, int&) { return code(error); };
            break;
        case Step::WRITE:
            ops.write = [=](int, std::string_view) { return code(error); };
            break;
        case Step::SYNC:
            ops.sync = [=](int) { return code(error); };
            break;
        case Step::CLOSE:
            // The descriptor is really closed before the error is reported, so the test does not
            // leak it.
            ops.close = [=, real = ops.close](int fd) {
                real(fd);
                return code(error);
            };
            break;
        case Step::RENAME:
            // Nothing is moved: the hidden file is complete and still in the folder when the error
            // comes back, and the save has to remove it.
            ops.rename = [=](const std::string&, const std::string&) { return code(error); };
            break;
    }
    return ops;
}

class InjectedFailureTest : public ::testing::TestWithParam<InjectedCase> {};

TEST_P(InjectedFailureTest, MapsTheErrorAndLeavesTheOldFileAlone) {
    const InjectedCase& c = GetParam();
    const TempDir dir;
    const fs::path target = dir / "out.pdf";
    write_bytes(target, "old");

    // The handler for refusals stands first, so that a refusal is checked as one and not as a
    // plain failure; the flag of the case then proves that the right handler was reached.
    try {
        write_output_file(target, "new", failing_at(c.step, c.error));
        ADD_FAILURE() << "nothing thrown";
    } catch (const OutputPermissionError& error) {
        EXPECT_TRUE(c.refusal) << error.what();
        // Creating the hidden file is refused by the folder, every later step at the target.
        EXPECT_EQ(error.what(), c.step == Step::OPEN ? folder_refused_text(dir.path(), c.error)
                                                     : refused_text(target, c.error));
        // Only a busy file counts as in use. A denied permission or a read-only file system is a
        // refusal too, but closing a viewer would not help there.
        EXPECT_EQ(error.in_use(), c.error == EBUSY);
    } catch (const GenerationError& error) {
        EXPECT_FALSE(c.refusal) << error.what();
        // Creating the hidden file fails in the folder, every later step at the target.
        EXPECT_EQ(error.what(), failure_text(c.step == Step::OPEN ? dir.path() : target, c.error));
    }
    // Holds for every step, the rename included: until that succeeds the old file is not touched.
    EXPECT_EQ(read_bytes(target), "old");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"out.pdf"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InjectedFailureTest,
    // A folder that refuses a new file is no open PDF: the message names the folder and says
    // to choose another.
    ::testing::Values(InjectedCase{"OpenAccessDenied", Step::OPEN, EACCES, true},
                      InjectedCase{"OpenNotPermitted", Step::OPEN, EPERM, true},
                      InjectedCase{"OpenReadOnlyFileSystem", Step::OPEN, EROFS, true},
                      InjectedCase{"OpenNoSpace", Step::OPEN, ENOSPC, false},
                      InjectedCase{"WriteNoSpace", Step::WRITE, ENOSPC, false},
                      InjectedCase{"WriteInputOutput", Step::WRITE, EIO, false},
                      InjectedCase{"SyncInputOutput", Step::SYNC, EIO, false},
                      InjectedCase{"CloseInputOutput", Step::CLOSE, EIO, false},
                      InjectedCase{"RenameAccessDenied", Step::RENAME, EACCES, true},
                      InjectedCase{"RenameNotPermitted", Step::RENAME, EPERM, true},
                      InjectedCase{"RenameReadOnlyFileSystem", Step::RENAME, EROFS, true},
                      // What Windows says of a PDF a reader holds open.
                      InjectedCase{"RenameBusy", Step::RENAME, EBUSY, true},
                      InjectedCase{"RenameAcrossDevices", Step::RENAME, EXDEV, false}),
    testing::CaseName());

// Real failures.

struct RealCase {
    const char* name;
    // The target inside a temporary folder holding file.txt and an empty folder/.
    fs::path rel_target;
    fs::path rel_failing;  // what the message names
    // The errno whose text the message must give.
    int error;
};

class RealFailureTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealFailureTest, ThrowsGenerationErrorWithTheSystemsReasonAndCreatesNothing) {
    const RealCase& c = GetParam();
    const TempDir dir;
    write_bytes(dir / "file.txt", "text");
    fs::create_directory(dir / "folder");

    try {
        write_output_file(dir.path() / c.rel_target, "new");
        ADD_FAILURE() << "nothing thrown";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.what(), failure_text(dir.path() / c.rel_failing, c.error));
    }
    // Neither the missing folder nor a hidden file may appear, and the folder given as a target
    // must stay empty.
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"file.txt", "folder"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_EQ(read_bytes(dir / "file.txt"), "text");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RealFailureTest,
    ::testing::Values(RealCase{"MissingFolder", "missing/out.pdf", "missing", ENOENT},
                      RealCase{"ParentIsAFile", "file.txt/out.pdf", "file.txt", ENOTDIR},
                      RealCase{"TargetIsAFolder", "folder", "folder", EISDIR}),
    testing::CaseName());

// Permission bits do not hold root back, so a write-protected temporary folder would prove nothing
// when the tests run as root.
TEST(RealRefusalTest, AFolderTheKernelRefusesEvenToRootIsNamed) {
    // sysfs lets no one create files: EACCES where it is mounted read-write, EROFS read-only.
    ASSERT_TRUE(fs::is_directory("/sys/kernel"));
    const fs::path target = "/sys/kernel/kvilo-test.pdf";
    try {
        write_output_file(target, "new");
        ADD_FAILURE() << "nothing thrown";
    } catch (const OutputPermissionError& error) {
        EXPECT_FALSE(error.in_use());
        EXPECT_THAT(error.what(),
                    ::testing::AnyOf(::testing::Eq(folder_refused_text("/sys/kernel", EACCES)),
                                     ::testing::Eq(folder_refused_text("/sys/kernel", EROFS))));
    }
    EXPECT_FALSE(fs::exists(target));
}

// What the old file had.

struct KeptCase {
    const char* name;
    fs::perms mode;  // of the file there before
    // True for the modes without any write bit, 0444 and 0400.
    bool refused;
};

class KeptPermissionsTest : public ::testing::TestWithParam<KeptCase> {};

// Root may write a 0444 file, so the mode itself must say that it is not to be replaced.
TEST_P(KeptPermissionsTest, TheNewFileTakesTheOldModeAndAReadOnlyFileIsRefused) {
    const KeptCase& c = GetParam();
    const TempDir dir;
    const fs::path target = dir / "class.pdf";
    write_bytes(target, "old");
    fs::permissions(target, c.mode);
    // Under this umask a new file would get 0644, so keeping 0666, 0600 or 0755 shows that the old
    // mode was carried over and not just left to the umask.
    const mode_t previous = umask(022);
    try {
        write_output_file(target, "new");
        EXPECT_FALSE(c.refused);
    } catch (const OutputPermissionError& error) {
        EXPECT_TRUE(c.refused);
        // The message gives EACCES even for root, for whom the system itself would report no
        // error.
        EXPECT_EQ(error.what(), refused_text(target, EACCES));
    }
    // Reached after a save and after a refusal alike, so the umask does not leak into later tests.
    umask(previous);
    EXPECT_EQ(read_bytes(target), c.refused ? "old" : "new");
    EXPECT_EQ(fs::status(target).permissions(), c.mode);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"class.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptPermissionsTest,
                         ::testing::Values(KeptCase{"OwnerOnly", fs::perms(0600), false},
                                           KeptCase{"GroupReads", fs::perms(0640), false},
                                           KeptCase{"AllWrite", fs::perms(0666), false},
                                           KeptCase{"Executable", fs::perms(0755), false},
                                           KeptCase{"ReadOnly", fs::perms(0444), true},
                                           KeptCase{"OwnerReadOnly", fs::perms(0400), true}),
                         testing::CaseName());

TEST(SafeSaveTest, FollowsASymbolicLinkAndReplacesItsTargetInItsOwnFolder) {
    const TempDir dir;
    fs::create_directory(dir / "real");
    write_bytes(dir / "real" / "sheet.pdf", "old");
    // The link's text is relative and counts from the folder of the link, not from the working
    // directory of the test.
    fs::create_symlink("real/sheet.pdf", dir / "link.pdf");
    write_output_file(dir / "link.pdf", "new");
    // symlink_status looks at the link itself; following it would describe sheet.pdf and hide that
    // the link had been replaced by a file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.pdf")));
    EXPECT_EQ(read_bytes(dir / "real" / "sheet.pdf"), "new");
    // Both folders are listed, as a hidden file could be left beside the link or beside the file
    // it leads to.
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"link.pdf", "real"}));
    EXPECT_EQ(names_in(dir / "real"), std::set<std::string>{"sheet.pdf"});
}

// Opening a pipe for writing waits until someone reads it, and renaming over it would put an
// ordinary file in its place. The save has to look at the kind of file first.
TEST(SafeSaveTest, RefusesAPipeInTheTargetsPlaceAndLeavesIt) {
    const TempDir dir;
    const fs::path target = dir / "pipe.pdf";
    ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
    try {
        write_output_file(target, "new");
        ADD_FAILURE() << "nothing thrown";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.what(), "Не мога да запиша PDF файла:\n\n" + target.string() +
                                    ": това не е обикновен файл, а устройство или канал");
    }
    EXPECT_TRUE(fs::is_fifo(target));
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"pipe.pdf"});
}

TEST(SafeSaveTest, WritesThePiecesInOrderAndOnlyCommitReplacesTheTarget) {
    const TempDir dir;
    const fs::path target = dir / "set.pdf";
    write_bytes(target, "old");
    {
        // The inner block ends the OutputFile before the last checks, so they also show that its
        // destructor leaves a committed file in place.
        OutputFile file(target);
        file.write("%PDF-");
        file.write(std::string("1\0", 2));
        // Read between two writes: the pieces so far are in the hidden file only, and the target
        // changes at commit and not before.
        EXPECT_EQ(read_bytes(target), "old");
        EXPECT_EQ(names_in(dir.path()).size(), 2u) << "the hidden file beside the target";
        file.write("end");
        file.commit();
    }
    // The pieces of 5, 2 and 3 bytes give 10, with the zero byte kept in the middle.
    EXPECT_EQ(read_bytes(target), std::string("%PDF-1\0end", 10));
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"set.pdf"});
}

// A generation that fails or is stopped drops its save half written.
TEST(SafeSaveTest, ASaveDroppedBeforeCommitLeavesTheTargetAndNoHiddenFile) {
    const TempDir dir;
    const fs::path target = dir / "set.pdf";
    write_bytes(target, "old");
    {
        OutputFile file(target);
        file.write("%PDF-half");
    }
    // No commit was called, so the removal of the hidden file rests on the destructor at the end
    // of the block.
    EXPECT_EQ(read_bytes(target), "old");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"set.pdf"});
}

// A hidden file that an earlier crash left behind is neither written nor taken for the output.
TEST(SafeSaveTest, LeavesAStaleHiddenFileAlone) {
    const TempDir dir;
    // The name has the form the save gives its own hidden files, ".out.pdf." and six characters,
    // so a cleanup by pattern would wrongly take it.
    write_bytes(dir / ".out.pdf.Ab12Cd", "stale");
    write_output_file(dir / "out.pdf", "new");
    EXPECT_EQ(read_bytes(dir / "out.pdf"), "new");
    EXPECT_EQ(read_bytes(dir / ".out.pdf.Ab12Cd"), "stale");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{".out.pdf.Ab12Cd", "out.pdf"}));
}

class InterruptedSaveTest : public ::testing::TestWithParam<int> {};

// The signal comes while the bytes are put on the disk; the program ends by that signal as it
// would have, and the hidden file is gone.
TEST_P(InterruptedSaveTest, RemovesTheHiddenFileAndEndsByTheSignal) {
    const int signal = GetParam();
    // In this style the test program is started anew for the death check, so the lines before
    // EXPECT_EXIT run in the child process as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TempDir dir;
    const fs::path target = dir / "out.pdf";
    write_bytes(target, "old");
    FileSystemOps ops = FileSystemOps::real();
    // Success is returned so that, if the signal did not end the process, the save would run on to
    // its end and EXPECT_EXIT would report that nothing died.
    ops.sync = [signal](int) {
        std::raise(signal);
        return std::error_code{};
    };
    // KilledBySignal asks for death by the signal itself; a handler that cleaned up and then
    // called exit with some code would not pass. The empty pattern accepts any error output.
    EXPECT_EXIT(write_output_file(target, "new", ops), ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(read_bytes(target), "old");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"out.pdf"});
}

// Ctrl+C, kill, the terminal closing, Ctrl+\ .
INSTANTIATE_TEST_SUITE_P(Signals, InterruptedSaveTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                                 case SIGINT:
                                     return std::string("Interrupt");
                                 case SIGTERM:
                                     return std::string("Terminate");
                                 case SIGHUP:
                                     return std::string("HangUp");
                                 // Only SIGQUIT is left for this branch; another signal added to
                                 // the values needs its own name here, since the names in a suite
                                 // must differ.
                                 default:
                                     return std::string("Quit");
                             }
                         });

// Inputs that must not be outputs.

TEST(SameFileTest, TellsOneFileUnderAnyNameFromAnother) {
    const TempDir dir;
    write_bytes(dir / "a.json", "{}");
    // The copy has the same bytes as a.json, so comparing contents would wrongly call them one
    // file.
    write_bytes(dir / "copy.json", "{}");
    fs::create_hard_link(dir / "a.json", dir / "hard.json");
    fs::create_symlink("a.json", dir / "soft.json");
    // The folder must exist for the path through "sub/.." to resolve to a.json.
    fs::create_directory(dir / "sub");
    struct Case {
        fs::path other;
        bool same;
    };
    for (const Case& c : {Case{dir / "a.json", true}, Case{dir / "hard.json", true},
                          Case{dir / "soft.json", true}, Case{dir / "sub" / ".." / "a.json", true},
                          Case{dir / "copy.json", false}, Case{dir / "missing.json", false}}) {
        // Asked in both orders, so the missing file stands once on each side and must give false
        // there, not an exception.
        EXPECT_EQ(is_same_file(dir / "a.json", c.other), c.same) << c.other;
        EXPECT_EQ(is_same_file(c.other, dir / "a.json"), c.same) << c.other;
    }
}

}  // namespace
}  // namespace kvilo
