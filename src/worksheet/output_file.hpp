#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kvilo {

// The system calls that saving a file makes, one hook per step. Tests replace a hook to make its
// step fail; each returns the error, or an empty error_code on success.
struct FileSystemOps {
    // Creates a new file at `path` for writing, failing when something is there already.
    std::function<std::error_code(const std::string& path, int& fd)> open;
    // Writes all of `bytes`.
    std::function<std::error_code(int fd, std::string_view bytes)> write;
    // Puts the written bytes on the disk.
    std::function<std::error_code(int fd)> sync;
    std::function<std::error_code(int fd)> close;
    // Puts `from` in the place of `to`, replacing what is there.
    std::function<std::error_code(const std::string& from, const std::string& to)> rename;

    static FileSystemOps real();
};

// What a save says when the system refuses it because the file is in use: a viewer holds it open.
inline constexpr const char* OUTPUT_REFUSED_TEXT =
    "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го и "
    "пробвай пак.";

// What it says when the system refuses it for want of permission: the file, the cause as the
// system gives it, and what to do.
std::string output_refused_text(const std::filesystem::path& target, std::error_code error);

// What it says when the folder refuses a new file, as Windows' Program Files does to all but an
// administrator: the folder, the cause as the system gives it, and where to save instead.
std::string folder_refused_text(const std::filesystem::path& folder, std::error_code error);

class TempFileCleanup;

// Why a PDF is not saved over a file the teacher gave: "{out} е самият шаблон {input}: PDF-ът би
// го заменил." `what` says what the input is: "самият шаблон", "самият списък на класа".
std::string input_as_output_text(const std::string& out, std::string_view what,
                                 const std::string& input);

// Whether `a` and `b` are one file (the same device and inode, links followed). False when either
// does not exist.
bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// A save in pieces, so that a reader sees either the old file or the whole new one: the pieces go
// to a new hidden file beside the target, which then replaces it. The new file keeps the
// permission bits of the old one, and a symbolic link is followed: its target is replaced in its
// own folder. On failure, or when the save is dropped before commit(), the target is left as it
// was and nothing is left behind, also when a signal that ends the program (SIGINT, SIGTERM,
// SIGHUP when the terminal closes, SIGQUIT) comes during the save. A target that no one may
// write (no write bit) or that refuses to be replaced throws OutputPermissionError; a folder,
// device or pipe in the target's place and every other failure, a refusing folder included,
// GenerationError naming the path.
class OutputFile {
  public:
    // Checks the target and makes the hidden file.
    explicit OutputFile(const std::filesystem::path& target,
                        const FileSystemOps& ops = FileSystemOps::real());
    // Removes the hidden file unless the save was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    // Puts the bytes on the disk and the new file in the target's place.
    void commit();

  private:
    // Closes and removes the hidden file, then throws the error of the failed step.
    [[noreturn]] void fail(std::error_code error, bool at_target);

    FileSystemOps ops_;
    std::filesystem::path target_;
    std::optional<std::filesystem::perms> kept_;
    int fd_ = -1;
    std::string temp_;
    std::unique_ptr<TempFileCleanup> cleanup_;
    bool open_ = false;
};

// Saves `bytes` as `target` in one piece, as OutputFile does.
void write_output_file(const std::filesystem::path& target, std::string_view bytes,
                       const FileSystemOps& ops = FileSystemOps::real());

}  // namespace kvilo
