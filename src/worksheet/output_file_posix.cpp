// The safe save's system calls on Linux and other POSIX systems.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "worksheet/output_file.hpp"

namespace kvilo {

namespace {

std::error_code last_error() {
    return {errno, std::generic_category()};
}

std::error_code open_new(const std::string& path, int& fd) {
    // 0666 lets the umask decide the permissions, as for any other new file.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd < 0 ? last_error() : std::error_code{};
}

std::error_code write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code sync_file(int fd) {
    return ::fsync(fd) == 0 ? std::error_code{} : last_error();
}

std::error_code close_file(int fd) {
    return ::close(fd) == 0 ? std::error_code{} : last_error();
}

std::error_code rename_file(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : last_error();
}

}  // namespace

FileSystemOps FileSystemOps::real() {
    return {open_new, write_all, sync_file, close_file, rename_file};
}

}  // namespace kvilo
