#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvilo {

// The scratch file cannot be made, written or read; the text says where and why in Bulgarian.
class ScratchFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file of the program's own in the system's folder for temporary files, for what is too big to
// keep in memory. It has no name anyone could open (on Linux none at all; on Windows the system
// deletes it once it is closed, also when the program is ended), so nothing of it is left behind,
// however the program ends. Throws ScratchFileError.
class ScratchFile {
  public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Adds `bytes` at the end; returns where they start.
    std::uint64_t append(std::string_view bytes);
    // The `size` bytes written from `offset` on.
    std::string read(std::uint64_t offset, std::size_t size) const;

  private:
    // The system's handle of the file: a descriptor, or a Windows HANDLE.
    std::intptr_t handle_;
    std::uint64_t size_ = 0;
};

}  // namespace kvilo
