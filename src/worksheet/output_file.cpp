#include "worksheet/output_file.hpp"

#include <algorithm>
#include <optional>
#include <random>

#include "generator/errors.hpp"
#include "platform/input_file.hpp"
#include "platform/utf8_path.hpp"
#include "worksheet/temp_file_cleanup.hpp"

namespace kvilo {

namespace {

inline constexpr int TEMP_NAME_ATTEMPTS = 100;

// File names may take 255 bytes; the temporary name adds eight to the part of the target's name
// it keeps, so a target whose own name is near that limit can still be saved.
inline constexpr std::size_t TEMP_NAME_KEEPS = 200;

// The file is held by another program: the system says it is busy (Windows' sharing and lock
// violations come as such).
bool is_in_use(std::error_code error) {
    return error == std::errc::device_or_resource_busy || error == std::errc::text_file_busy;
}

bool is_refusal(std::error_code error) {
    return is_in_use(error) || error == std::errc::permission_denied ||
           error == std::errc::operation_not_permitted || error == std::errc::read_only_file_system;
}

inline constexpr const char* FAILED_LEAD_IN = "Не мога да запиша PDF файла:\n\n";

// A failure at `path`: the target itself refusing, because a viewer holds it or for want of
// permission, says so; a folder that refuses a new file says where to save instead; anything
// else says what failed where. The path is written with the system's own separators, as the
// teacher sees it in the system's windows.
[[noreturn]] void throw_save_error(const std::filesystem::path& path, std::error_code error,
                                   bool at_target) {
    if (at_target && is_in_use(error)) {
        throw OutputPermissionError(OUTPUT_REFUSED_TEXT, true);
    }
    std::filesystem::path shown = path;
    shown.make_preferred();
    if (is_refusal(error)) {
        throw OutputPermissionError(at_target ? output_refused_text(shown, error)
                                              : folder_refused_text(shown, error));
    }
    throw GenerationError(FAILED_LEAD_IN + file_error_text(shown, error));
}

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
        throw GenerationError(FAILED_LEAD_IN + path_utf8(target) +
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
    const std::string own_name = path_utf8(target.filename());
    // Cut between two characters: half of one would not be UTF-8, which Windows cannot take.
    std::size_t keep = std::min(own_name.size(), TEMP_NAME_KEEPS);
    while (keep > 0 && keep < own_name.size() && (own_name[keep] & 0xC0) == 0x80) {
        --keep;
    }
    std::string name = ".";
    name.append(own_name, 0, keep).append(".");
    for (int i = 0; i < 6; ++i) {
        name += LETTERS[pick(random)];
    }
    return path_utf8(target.parent_path() / utf8_path(name));
}

// Creates the hidden file beside the target, guarded from its making; returns its path and fills
// `fd`.
std::string create_temp(const std::filesystem::path& target, const FileSystemOps& ops,
                        TempFileCleanup& cleanup, int& fd) {
    std::mt19937 random{std::random_device{}()};
    std::error_code error;
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        std::string path = temp_name(target, random);
        cleanup.guard(path);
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

std::string output_refused_text(const std::filesystem::path& target, std::error_code error) {
    return "Не мога да запиша PDF файла.\n\n" + file_error_text(target, error) +
           "\nЗапиши го на друго място или с друго име.";
}

std::string folder_refused_text(const std::filesystem::path& folder, std::error_code error) {
    return "Не мога да запиша PDF файла в тази папка.\n\n" + file_error_text(folder, error) +
           "\nИзбери друга папка, например Документи.";
}

std::string input_as_output_text(const std::string& out, std::string_view what,
                                 const std::string& input) {
    return out + " е " + std::string(what) + " " + input + ": PDF-ът би го заменил.";
}

bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

OutputFile::OutputFile(const std::filesystem::path& requested, const FileSystemOps& ops)
    : ops_(ops), target_(resolved_target(requested)), kept_(kept_permissions(target_)) {
    cleanup_ = std::make_unique<TempFileCleanup>();
    temp_ = create_temp(target_, ops_, *cleanup_, fd_);
    open_ = true;
}

OutputFile::~OutputFile() {
    if (open_) {
        ops_.close(fd_);
    }
    if (!temp_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(utf8_path(temp_), ignored);
    }
}

void OutputFile::write(std::string_view bytes) {
    if (const std::error_code error = ops_.write(fd_, bytes)) {
        fail(error, false);
    }
}

void OutputFile::commit() {
    std::error_code error = ops_.sync(fd_);
    // The descriptor is gone after close, even when close reports an error.
    open_ = false;
    const std::error_code close_error = ops_.close(fd_);
    if (!error) {
        error = close_error;
    }
    if (!error && kept_) {
        std::filesystem::permissions(utf8_path(temp_), *kept_, error);
    }
    if (error) {
        fail(error, false);
    }
    // Only the last step meets the target itself, which a viewer may hold open.
    if (const std::error_code refused = ops_.rename(temp_, path_utf8(target_))) {
        fail(refused, true);
    }
    temp_.clear();
}

void OutputFile::fail(std::error_code error, bool at_target) {
    if (open_) {
        open_ = false;
        ops_.close(fd_);
    }
    std::error_code ignored;
    std::filesystem::remove(utf8_path(temp_), ignored);
    temp_.clear();
    throw_save_error(target_, error, at_target);
}

void write_output_file(const std::filesystem::path& target, std::string_view bytes,
                       const FileSystemOps& ops) {
    OutputFile file(target, ops);
    file.write(bytes);
    file.commit();
}

}  // namespace kvilo
