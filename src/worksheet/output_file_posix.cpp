// The safe save's system calls on Linux and other POSIX systems, and its cleanup on a signal.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "worksheet/output_file.hpp"
#include "worksheet/temp_file_cleanup.hpp"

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

// A signal handler reaches only static data, so the path is copied into a fixed buffer, and the
// handler calls nothing but unlink, sigaction and raise, which are safe in a handler.
// Ctrl+C, kill, the terminal closing, Ctrl+\.
constexpr std::array<int, 4> SIGNALS{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
char temp_path[PATH_MAX]{};
// Lock-free, so a handler may read it.
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);
struct sigaction previous[SIGNALS.size()]{};
bool installed[SIGNALS.size()]{};

void restore_handlers() {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        if (installed[i]) {
            sigaction(SIGNALS[i], &previous[i], nullptr);
        }
    }
}

void on_signal(int signal) {
    if (armed.load(std::memory_order_acquire)) {
        ::unlink(temp_path);
    }
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        if (SIGNALS[i] == signal) {
            sigaction(signal, &previous[i], nullptr);
        }
    }
    std::raise(signal);
}

}  // namespace

FileSystemOps FileSystemOps::real() {
    return {open_new, write_all, sync_file, close_file, rename_file};
}

TempFileCleanup::TempFileCleanup() : lock_(mutex()) {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        installed[i] = sigaction(SIGNALS[i], nullptr, &previous[i]) == 0 &&
                       previous[i].sa_handler != SIG_IGN &&
                       sigaction(SIGNALS[i], &action, nullptr) == 0;
    }
}

void TempFileCleanup::guard(const std::string& path) {
    // A handler that runs meanwhile, on this thread or another, sees either no path or all of it.
    armed.store(false, std::memory_order_release);
    if (path.size() >= sizeof(temp_path)) {
        return;
    }
    std::memcpy(temp_path, path.c_str(), path.size() + 1);
    armed.store(true, std::memory_order_release);
}

TempFileCleanup::~TempFileCleanup() {
    restore_handlers();
    armed.store(false, std::memory_order_release);
}

}  // namespace kvilo
