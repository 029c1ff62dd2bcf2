#pragma once

#include <filesystem>
#include <functional>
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

// What a save that the file system refuses says: most often the PDF is open in a viewer.
inline constexpr const char* OUTPUT_REFUSED_TEXT =
    "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го и "
    "пробвай пак.";

// Whether `a` and `b` are one file (the same device and inode, links followed). False when either
// does not exist.
bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Saves `bytes` as `target` so that a reader sees either the old file or the whole new one: the
// bytes go to a new hidden file beside the target, which then replaces it. The new file keeps
// the permission bits of the old one, and a symbolic link is followed: its target is replaced in
// its own folder. On failure the target is left as it was and nothing is left behind, also when
// SIGINT or SIGTERM ends the program during the save. A target that no one may write (no write
// bit) or that refuses to be replaced throws OutputPermissionError; a folder, device or pipe
// in the target's place and every other failure, a refusing folder included, GenerationError
// naming the path.
void write_output_file(const std::filesystem::path& target, std::string_view bytes,
                       const FileSystemOps& ops = FileSystemOps::real());

}  // namespace kvilo
