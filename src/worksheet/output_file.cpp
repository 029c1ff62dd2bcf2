#include "worksheet/output_file.hpp"

#include <algorithm>
#include <random>

#include "generator/errors.hpp"
#include "platform/utf8_path.hpp"

namespace kvilo {

namespace {

inline constexpr const char* REFUSED_TEXT =
    "Не мога да запиша PDF файла.\n\nНай-честата причина е, че PDF-ът е отворен.\nЗатвори го и "
    "пробвай пак.";

inline constexpr int TEMP_NAME_ATTEMPTS = 100;

// File names may take 255 bytes; the temporary name adds eight to the part of the target's name
// it keeps, so a target whose own name is near that limit can still be saved.
inline constexpr std::size_t TEMP_NAME_KEEPS = 200;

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
    const std::string own_name = path_utf8(target.filename());
    // Cut between two characters: half of one would not be UTF-8, which Windows cannot take.
    std::size_t keep = std::min(own_name.size(), TEMP_NAME_KEEPS);
    while (keep > 0 && keep < own_name.size() && (own_name[keep] & 0xC0) == 0x80) {
        --keep;
    }
    std::string name = "." + own_name.substr(0, keep) + ".";
    for (int i = 0; i < 6; ++i) {
        name += LETTERS[pick(random)];
    }
    return path_utf8(target.parent_path() / utf8_path(name));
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
        error = ops.rename(temp, path_utf8(target));
    }
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(utf8_path(temp), ignored);
        throw_save_error(error);
    }
}

}  // namespace kvilo
