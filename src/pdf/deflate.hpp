#pragma once

#include <memory>
#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace kvilo::pdf {

// PDF's FlateDecode: deflate in the zlib wrapper, at one level from 1 (fast) to 12 (smallest).
// One compressor serves many streams; making one costs more than a small stream.
class Deflater {
  public:
    explicit Deflater(int level);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::string operator()(std::string_view data) const;

  private:
    libdeflate_compressor* compressor_;
};

}  // namespace kvilo::pdf
