#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvilo::pdf {

// Writes numbered objects one after another and ends the file with the cross-reference table
// that finds them. Objects are numbered from 1 without gaps, in any order.
class ObjectWriter {
  public:
    ObjectWriter();

    // "N 0 R"
    static std::string ref(int number);

    void object(int number, std::string_view dictionary);
    // A Flate-compressed stream; `entries` are further dictionary entries, each followed by a
    // space.
    void stream(int number, std::string_view entries, std::string_view compressed);

    // The whole file, with `root` as the document catalog.
    std::string finish(int root);

  private:
    void begin(int number);

    std::string out_;
    std::vector<std::size_t> offsets_;  // by object number - 1
};

}  // namespace kvilo::pdf
