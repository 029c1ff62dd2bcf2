#pragma once

#include <mutex>
#include <string>

namespace kvilo {

// While a save runs, an interruption that ends the program (SIGINT, SIGTERM, SIGHUP and SIGQUIT
// on Linux, Ctrl+C and closing the console on Windows) first removes the save's hidden file, then
// ends the program as it would have. One save at a time holds the guard.
class TempFileCleanup {
  public:
    TempFileCleanup();
    ~TempFileCleanup();
    TempFileCleanup(const TempFileCleanup&) = delete;
    TempFileCleanup& operator=(const TempFileCleanup&) = delete;

    // Guards the hidden file at `path`, before it is made: an interruption that comes as it is
    // made, on any thread, finds it guarded. (One that comes while a file of that name turns
    // out to be there already takes that file along: it can only be a hidden file an earlier
    // crash left.)
    void guard(const std::string& path);

  private:
    static std::mutex& mutex() {
        static std::mutex instance;
        return instance;
    }

    std::unique_lock<std::mutex> lock_;
};

}  // namespace kvilo
