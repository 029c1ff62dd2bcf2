#pragma once

#include <thread>

namespace kvilo {

// The system's font configuration, read on a thread of its own where the system has one to read
// (fontconfig's, on Linux): started before the connection to the window system is made, it is
// ready when the window measures its first text, which would otherwise wait for it.
class FontConfigReading {
  public:
    FontConfigReading();
    ~FontConfigReading() { wait(); }
    // Returns once the configuration is read.
    void wait();
    FontConfigReading(const FontConfigReading&) = delete;
    FontConfigReading& operator=(const FontConfigReading&) = delete;

  private:
    std::thread reading;
};

}  // namespace kvilo
