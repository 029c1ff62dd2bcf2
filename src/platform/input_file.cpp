/*
 * Reads a whole regular file into memory under a size limit and words file system failures in
 * Bulgarian. The kind of file is checked before it is opened, then the reported size picks the
 * first buffer, and the limit is checked again on the bytes that really arrive. Failures leave as
 * InputFileError, whose reason comes from the same wording that other callers get through
 * file_error_text.
 */
#include "platform/input_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <string_view>
#include <utility>

namespace kvilo {

namespace {

namespace fs = std::filesystem;

inline constexpr std::uintmax_t KILOBYTE = 1024;
inline constexpr std::uintmax_t MEGABYTE = 1024 * KILOBYTE;
// The first room for a file that reports no size.
inline constexpr std::size_t READ_PIECE = 64 * 1024;

// The Bulgarian lead-in of a common failure, or nothing.
std::string_view lead_in(std::error_code error) {
    static const std::array<std::pair<std::errc, std::string_view>, 7> LEAD_INS{{
        {std::errc::no_such_file_or_directory, "няма такъв файл или папка"},
        {std::errc::is_a_directory, "това е папка, а не файл"},
        {std::errc::no_space_on_device, "на диска няма място"},
        {std::errc::filename_too_long, "името на файла е твърде дълго"},
        {std::errc::permission_denied, "нямаш права за достъп"},
        {std::errc::operation_not_permitted, "нямаш права за достъп"},
        {std::errc::read_only_file_system, "дискът е само за четене"},
    }};
    for (const auto& [cause, text] : LEAD_INS) {
        // Comparing with std::errc goes through the error's category, so a code of the system
        // category can match as well as a plain errno value.
        if (error == cause) {
            return text;
        }
    }
    return {};
}

// "{lead-in} ({the system's own text})", or the system's text alone.
std::string error_reason(std::error_code error) {
    const std::string_view lead = lead_in(error);
    return lead.empty() ? error.message() : std::string(lead) + " (" + error.message() + ")";
}

[[noreturn]] void fail(const fs::path& path, std::error_code error) {
    throw InputFileError(path, error_reason(error));
}

}  // namespace

std::string file_error_text(const fs::path& path, std::error_code error) {
    return path_utf8(path) + ": " + error_reason(error);
}

std::string size_text(std::uintmax_t bytes) {
    // Only whole multiples get the larger unit, so a limit is never shown rounded: 65536 gives "64
    // KB", but 1536 stays "1536 байта".
    if (bytes >= MEGABYTE && bytes % MEGABYTE == 0) {
        return std::to_string(bytes / MEGABYTE) + " MB";
    }
    if (bytes >= KILOBYTE && bytes % KILOBYTE == 0) {
        return std::to_string(bytes / KILOBYTE) + " KB";
    }
    return std::to_string(bytes) + " байта";
}

InputBytes read_input_bytes(const fs::path& path, std::uintmax_t limit) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        fail(path, error);
    }
    if (fs::is_directory(status)) {
        fail(path, std::make_error_code(std::errc::is_a_directory));
    }
    if (!fs::is_regular_file(status)) {
        throw InputFileError(path,
                             "това не е обикновен файл, а устройство или канал; чета само "
                             "обикновени файлове");
    }
    const auto too_big = [&] {
        return InputFileError(path, "файлът е твърде голям; най-много са " + size_text(limit));
    };
    // A failure here does not end the read: it only means starting with a buffer of READ_PIECE.
    const std::uintmax_t reported = fs::file_size(path, error);
    if (!error && reported > limit) {
        throw too_big();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A stream need not leave a cause in errno; EIO stands in for zero, which would read as
        // success.
        fail(path, std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    }
    // Room for what the file system reports. A file that says less than it holds (those under
    // /proc report nothing) or grows meanwhile is read on in larger rooms, never beyond one byte
    // over its limit.
    const auto bounded = [limit](std::uintmax_t size) {
        // The one byte over the limit is what proves a file too large. It also ends the growth: a
        // buffer filled to limit + 1 always fails the check in the loop.
        return static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit + 1));
    };
    std::size_t room = error || reported == 0 ? bounded(READ_PIECE) : bounded(reported);
    InputBytes bytes{std::make_unique_for_overwrite<char[]>(room)};
    while (true) {
        in.read(bytes.data.get() + bytes.size, static_cast<std::streamsize>(room - bytes.size));
        bytes.size += static_cast<std::size_t>(in.gcount());
        if (bytes.size > limit) {
            throw too_big();
        }
        // A short read has already failed the stream. When the buffer was filled exactly, peeking
        // tells whether the file ends there, so a file of the reported size needs no second
        // buffer.
        if (!in || in.peek() == std::ifstream::traits_type::eof()) {
            break;
        }
        // With a limit of 100000 bytes and no reported size, the room goes from 65536 to 100001.
        room = bounded(2 * room);
        auto larger = std::make_unique_for_overwrite<char[]>(room);
        std::copy_n(bytes.data.get(), bytes.size, larger.get());
        bytes.data = std::move(larger);
    }
    // A read error leaves the loop the same way as the end of the file; without this check a
    // partial file would be returned as whole.
    if (in.bad()) {
        fail(path, std::make_error_code(std::errc::io_error));
    }
    return bytes;
}

std::string read_input_file(const fs::path& path, std::uintmax_t limit) {
    return std::string(read_input_bytes(path, limit).view());
}

}  // namespace kvilo
