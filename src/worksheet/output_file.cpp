#include "worksheet/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "generator/errors.hpp"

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

[[noreturn]] void throw_save_error(std::error_code error) {
    if (is_refusal(error)) {
        throw OutputPermissionError(REFUSED_TEXT);
    }
    throw GenerationError("Не мога да запиша PDF файла:\n\n" + error.message());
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
        error = ops.open(path, fd);
        if (!error) {
            return path;
        }
        if (error != std::errc::file_exists) {
            break;
        }
    }
    throw_save_error(error);
}

}  // namespace

FileSystemOps FileSystemOps::real() {
    return {open_new, write_all, sync_file, close_file, rename_file};
}

void write_output_file(const std::filesystem::path& target, std::string_view bytes,
                       const FileSystemOps& ops) {
    int fd = -1;
    const std::string temp = create_temp(target, ops, fd);
    std::error_code error = ops.write(fd, bytes);
    if (!error) {
        error = ops.sync(fd);
    }
    // The descriptor is gone after close, even when close reports an error.
    const std::error_code close_error = ops.close(fd);
    if (!error) {
        error = close_error;
    }
    if (!error) {
        error = ops.rename(temp, target.string());
    }
    if (error) {
        std::remove(temp.c_str());
        throw_save_error(error);
    }
}

}  // namespace kvilo
