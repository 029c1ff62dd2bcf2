#pragma once

#include <mutex>
#include <string>

namespace kvilo {

// While a save runs, an interruption that ends the program (SIGINT and SIGTERM on Linux, Ctrl+C
// and closing the console on Windows) first removes the save's hidden file at `path`, then ends
// the program as it would have. One save at a time holds the guard.
class TempFileCleanup {
  public:
    explicit TempFileCleanup(const std::string& path);
    ~TempFileCleanup();
    TempFileCleanup(const TempFileCleanup&) = delete;
    TempFileCleanup& operator=(const TempFileCleanup&) = delete;

  private:
    static std::mutex& mutex() {
        static std::mutex instance;
        return instance;
    }

    std::unique_lock<std::mutex> lock_;
};

}  // namespace kvilo
