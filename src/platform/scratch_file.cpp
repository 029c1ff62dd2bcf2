/*
 * Keeps bytes in a temporary file that disappears by itself, with one implementation for Windows
 * and one for POSIX systems. Appending returns the offset where the bytes begin, and the caller
 * hands that offset and the length back to read them. Both directions name the position in each
 * system call and loop until all bytes are moved, since one call may move fewer. System failures
 * become ScratchFileError.
 */
#include "platform/scratch_file.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/input_file.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace kvilo {

namespace {

constexpr const char* LEAD_IN = "Не мога да използвам временен файл: ";

// The folder for temporary files, or the current folder when the system names none.
std::filesystem::path temporary_folder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path(".") : folder;
}

[[noreturn]] void fail(const std::filesystem::path& where, std::error_code error) {
    throw ScratchFileError(LEAD_IN + file_error_text(where, error));
}

}  // namespace

#ifdef _WIN32

namespace {

HANDLE handle_of(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::error_code last_error() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// Splits a 64-bit position into the two 32-bit halves the system takes: 0x100000005 becomes Offset
// 5 and OffsetHigh 1.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

// Pieces of at most this many bytes: ReadFile and WriteFile count in 32 bits.
constexpr std::size_t PIECE = 1u << 30;

}  // namespace

ScratchFile::ScratchFile() {
    const std::filesystem::path folder = temporary_folder();
    wchar_t name[MAX_PATH + 1]{};
    // With 0 as the number, the system picks a unique name and creates an empty file under it,
    // which the call below then opens over.
    if (GetTempFileNameW(folder.c_str(), L"kvl", 0, name) == 0) {
        fail(folder, last_error());
    }
    // Deleted by the system when its last handle closes, which the end of the process does too.
    const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Taken before the deletion, which may overwrite the thread's last error. The deletion is
        // needed because the file already exists, and without an open handle nothing else would
        // remove it.
        const std::error_code error = last_error();
        DeleteFileW(name);
        fail(std::filesystem::path(name), error);
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

ScratchFile::~ScratchFile() {
    CloseHandle(handle_of(handle_));
}

std::uint64_t ScratchFile::append(std::string_view bytes) {
    const std::uint64_t start = size_;
    while (!bytes.empty()) {
        OVERLAPPED where = at(size_);
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), PIECE));
        if (!WriteFile(handle_of(handle_), bytes.data(), piece, &written, &where)) {
            fail(temporary_folder(), last_error());
        }
        // The end moves with each piece, so after a failure midway the next append starts behind
        // the bytes already written and offsets handed out earlier stay valid.
        bytes.remove_prefix(written);
        size_ += written;
    }
    return start;
}

std::string ScratchFile::read(std::uint64_t offset, std::size_t size) const {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED where = at(offset + done);
        DWORD got = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(size - done, PIECE));
        if (!ReadFile(handle_of(handle_), bytes.data() + done, piece, &got, &where) || got == 0) {
            fail(temporary_folder(), last_error());
        }
        done += got;
    }
    return bytes;
}

#else

namespace {

std::error_code last_error() {
    return {errno, std::generic_category()};
}

// A file without a name in `folder`: made nameless where the file system can, else named for an
// instant and unlinked at once.
int nameless_file(const std::filesystem::path& folder) {
#ifdef O_TMPFILE
    // O_TMPFILE takes a folder rather than a file name. Not every file system supports it, so any
    // failure falls through to the named way, and only a failure there is reported.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
#endif
    // Must be a writable string of its own: mkostemp replaces the six X's in place, and unlink
    // needs the resulting name.
    std::string name = (folder / ".kvilo.XXXXXX").string();
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named < 0) {
        fail(folder, last_error());
    }
    ::unlink(name.c_str());
    // Unlinking removes only the name; the open descriptor keeps the file alive until it is
    // closed.
    return named;
}

}  // namespace

ScratchFile::ScratchFile() : handle_(nameless_file(temporary_folder())) {}

ScratchFile::~ScratchFile() {
    ::close(static_cast<int>(handle_));
}

std::uint64_t ScratchFile::append(std::string_view bytes) {
    // Kept apart because size_ advances in the loop, while the caller needs the offset of the
    // first byte.
    const std::uint64_t start = size_;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(static_cast<int>(handle_), bytes.data(), bytes.size(),
                                         static_cast<off_t>(size_));
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are tried again at the
            // same position.
            if (errno == EINTR) {
                continue;
            }
            fail(temporary_folder(), last_error());
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        size_ += static_cast<std::uint64_t>(written);
    }
    return start;
}

std::string ScratchFile::read(std::uint64_t offset, std::size_t size) const {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        // Reading at a given position leaves the descriptor's own file position alone, so reads
        // and appends can alternate without seeking.
        const ssize_t got = ::pread(static_cast<int>(handle_), bytes.data() + done, size - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ends before the requested range does. That is no system error and
        // sets no errno, so it is reported as an I/O error instead of looping forever.
        if (got <= 0) {
            fail(temporary_folder(),
                 got < 0 ? last_error() : std::make_error_code(std::errc::io_error));
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

#endif

}  // namespace kvilo
