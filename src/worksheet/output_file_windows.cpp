// The safe save's system calls on Windows, with wide file names made from the UTF-8 paths, and
// its cleanup when the console ends the program.

#include <windows.h>
// After windows.h.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/utf8_path.hpp"
#include "worksheet/output_file.hpp"
#include "worksheet/temp_file_cleanup.hpp"

namespace kvilo {

namespace {

std::error_code last_error() {
    return {errno, std::generic_category()};
}

// The system's own error in the C library's terms, so that a refusal reads the same as on Linux:
// a PDF open in a reader holds its file, and replacing it fails with a sharing or lock violation,
// which the save names as a file in use.
std::error_code windows_error(DWORD code) {
    switch (code) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return std::make_error_code(std::errc::device_or_resource_busy);
        case ERROR_ACCESS_DENIED:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_WRITE_PROTECT:
            return std::make_error_code(std::errc::read_only_file_system);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::make_error_code(std::errc::no_space_on_device);
        default:
            return {static_cast<int>(code), std::system_category()};
    }
}

std::error_code open_new(const std::string& path, int& fd) {
    fd = _wopen(utf8_path(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
    return fd < 0 ? last_error() : std::error_code{};
}

std::error_code write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const int written = _write(fd, bytes.data(), chunk);
        if (written < 0) {
            return last_error();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// _commit is FlushFileBuffers on the file's handle.
std::error_code sync_file(int fd) {
    return _commit(fd) == 0 ? std::error_code{} : last_error();
}

std::error_code close_file(int fd) {
    return _close(fd) == 0 ? std::error_code{} : last_error();
}

// The move is written through to the disk before it returns, like the rename after fsync on Linux.
// By then the target has passed the check for its read-only mark and its folder has taken the
// new file, so a refusal to replace it means that a program holds it open: a reader that lets
// no one delete it makes the move fail with access denied.
std::error_code rename_file(const std::string& from, const std::string& to) {
    if (MoveFileExW(utf8_path(from).c_str(), utf8_path(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    const DWORD code = GetLastError();
    return windows_error(code == ERROR_ACCESS_DENIED ? ERROR_SHARING_VIOLATION : code);
}

// The console runs its handlers on a thread of their own, while the save goes on; the guard's
// lock keeps the path steady until the handler is gone.
std::wstring temp_path;

BOOL WINAPI on_console_event(DWORD) {
    DeleteFileW(temp_path.c_str());
    // Not handled: the next handler, in the end the system's, ends the program.
    return FALSE;
}

}  // namespace

FileSystemOps FileSystemOps::real() {
    return {open_new, write_all, sync_file, close_file, rename_file};
}

TempFileCleanup::TempFileCleanup() : lock_(mutex()) {}

// The handler is set only while the path stands still: taken away while another is put in.
void TempFileCleanup::guard(const std::string& path) {
    SetConsoleCtrlHandler(on_console_event, FALSE);
    temp_path = utf8_path(path).wstring();
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

TempFileCleanup::~TempFileCleanup() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
}

}  // namespace kvilo
