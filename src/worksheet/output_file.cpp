#include "worksheet/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>

#include "generator/errors.hpp"
#include "pdf/input_file.hpp"

namespace kvilo {

namespace {

inline constexpr const char* REFUSED_TEXT =
    "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го и "
    "пробвай пак.";

inline constexpr int TEMP_NAME_ATTEMPTS = 100;

// File names may take 255 bytes; the temporary name adds eight to the part of the target's name
// it keeps, so a target whose own name is near that limit can still be saved.
inline constexpr std::size_t TEMP_NAME_KEEPS = 200;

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

bool is_refusal(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

inline constexpr const char* FAILED_LEAD_IN = "Не мога да запиша PDF файла:\n\n";

// A failure at `path`: the target itself refusing is what an open viewer causes; anything else,
// a refusing folder included, says what failed where.
[[noreturn]] void throw_save_error(const std::filesystem::path& path, std::error_code error,
                                   bool at_target) {
    if (at_target && is_refusal(error)) {
        throw OutputPermissionError(REFUSED_TEXT);
    }
    throw GenerationError(FAILED_LEAD_IN + file_error_text(path, error));
}

// While a save runs, SIGINT and SIGTERM first remove its hidden file, then end the program as
// they would have. A signal handler reaches only static data, so the path is copied into a fixed
// buffer before the handler is set, and the handler calls nothing but unlink, sigaction and
// raise, which are safe in a handler. One save at a time holds the handler.
class TempFileCleanup {
  public:
    explicit TempFileCleanup(const std::string& path) : lock_(mutex()) {
        if (path.size() >= sizeof(path_)) {
            return;
        }
        std::memcpy(path_, path.c_str(), path.size() + 1);
        armed_ = 1;
        for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
            struct sigaction action {};
            action.sa_handler = on_signal;
            sigemptyset(&action.sa_mask);
            installed_[i] = sigaction(SIGNALS[i], nullptr, &previous_[i]) == 0 &&
                            previous_[i].sa_handler != SIG_IGN &&
                            sigaction(SIGNALS[i], &action, nullptr) == 0;
        }
    }
    ~TempFileCleanup() {
        for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
            if (installed_[i]) {
                sigaction(SIGNALS[i], &previous_[i], nullptr);
            }
        }
        armed_ = 0;
    }
    TempFileCleanup(const TempFileCleanup&) = delete;
    TempFileCleanup& operator=(const TempFileCleanup&) = delete;

  private:
    static constexpr std::array<int, 2> SIGNALS{SIGINT, SIGTERM};

    static std::mutex& mutex() {
        static std::mutex instance;
        return instance;
    }

    static void on_signal(int signal) {
        if (armed_) {
            ::unlink(path_);
        }
        for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
            if (SIGNALS[i] == signal) {
                sigaction(signal, &previous_[i], nullptr);
            }
        }
        std::raise(signal);
    }

    static inline char path_[PATH_MAX]{};
    static inline volatile std::sig_atomic_t armed_ = 0;
    static inline struct sigaction previous_[SIGNALS.size()]{};
    static inline bool installed_[SIGNALS.size()]{};
    std::unique_lock<std::mutex> lock_;
};

// What a save writes to: a symbolic link is followed, so that the link stays and its target
// gets the new content.
std::filesystem::path resolved_target(const std::filesystem::path& requested) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(requested, error))) {
        return requested;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(requested, error);
    return error ? requested : resolved;
}

// The permission bits the new file takes from the file it replaces, or nothing when there is no
// file yet. A target that is no regular file, or that no one may write, is refused untouched.
std::optional<std::filesystem::perms> kept_permissions(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (!fs::exists(status)) {
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        throw_save_error(target, std::make_error_code(std::errc::is_a_directory), false);
    }
    if (!fs::is_regular_file(status)) {
        throw GenerationError(FAILED_LEAD_IN + target.string() +
                              ": това не е обикновен файл, а устройство или канал");
    }
    // Root may write any file, so the bits decide, not whether an open would succeed.
    constexpr fs::perms WRITE_BITS =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & WRITE_BITS) == fs::perms::none) {
        throw_save_error(target, std::make_error_code(std::errc::permission_denied), true);
    }
    return status.permissions() & fs::perms::mask;
}

// ".{name}.XXXXXX" beside the target, with six random letters and digits.
std::string temp_name(const std::filesystem::path& target, std::mt19937& random) {
    static constexpr std::string_view LETTERS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, LETTERS.size() - 1);
    std::string name = "." + target.filename().string().substr(0, TEMP_NAME_KEEPS) + ".";
    for (int i = 0; i < 6; ++i) {
        name += LETTERS[pick(random)];
    }
    return (target.parent_path() / name).string();
}

// Creates the hidden file beside the target; returns its path and fills `fd`.
std::string create_temp(const std::filesystem::path& target, const FileSystemOps& ops, int& fd) {
    std::mt19937 random{std::random_device{}()};
    std::error_code error;
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        std::string path = temp_name(target, random);
        // O_EXCL: a hidden file left by an earlier crash is never opened, let alone taken as ours.
        error = ops.open(path, fd);
        if (!error) {
            return path;
        }
        if (error != std::errc::file_exists) {
            break;
        }
    }
    const std::filesystem::path folder = target.parent_path();
    throw_save_error(folder.empty() ? std::filesystem::path(".") : folder, error, false);
}

}  // namespace

FileSystemOps FileSystemOps::real() {
    return {open_new, write_all, sync_file, close_file, rename_file};
}

bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

void write_output_file(const std::filesystem::path& requested, std::string_view bytes,
                       const FileSystemOps& ops) {
    const std::filesystem::path target = resolved_target(requested);
    const std::optional<std::filesystem::perms> kept = kept_permissions(target);
    int fd = -1;
    const std::string temp = create_temp(target, ops, fd);
    const TempFileCleanup cleanup(temp);
    std::error_code error = ops.write(fd, bytes);
    if (!error) {
        error = ops.sync(fd);
    }
    // The descriptor is gone after close, even when close reports an error.
    const std::error_code close_error = ops.close(fd);
    if (!error) {
        error = close_error;
    }
    if (!error && kept) {
        std::filesystem::permissions(temp, *kept, error);
    }
    // Only the last step meets the target itself, which a viewer may hold open.
    const bool at_target = !error;
    if (!error) {
        error = ops.rename(temp, target.string());
    }
    if (error) {
        std::remove(temp.c_str());
        throw_save_error(target, error, at_target);
    }
}

}  // namespace kvilo
