#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvilo::pdf {

// Where a file goes, piece by piece, in order.
using Sink = std::function<void(std::string_view piece)>;

// Writes numbered objects one after another and ends the file with the cross-reference table
// that finds them. Objects are numbered from 1 without gaps, in any order. Each object goes to
// the sink as soon as it is written.
class ObjectWriter {
  public:
    explicit ObjectWriter(Sink sink);

    // "N 0 R"
    static std::string ref(int number);

    void object(int number, std::string_view dictionary);
    // A Flate-compressed stream; `entries` are further dictionary entries, each followed by a
    // space.
    void stream(int number, std::string_view entries, std::string_view compressed);

    // Ends the file, with `root` as the document catalog.
    void finish(int root);

  private:
    void begin(int number);
    void put(std::string_view bytes);

    Sink sink_;
    std::string buffer_;
    std::uint64_t written_ = 0;
    std::vector<std::uint64_t> offsets_;  // by object number - 1
};

}  // namespace kvilo::pdf
