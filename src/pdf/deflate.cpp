/*
 * Owns one libdeflate compressor and turns each call's input into a complete zlib stream.
 */
#include "pdf/deflate.hpp"

#include <libdeflate.h>

#include <new>

namespace kvilo::pdf {

Deflater::Deflater(int level) : compressor_(libdeflate_alloc_compressor(level)) {
    if (compressor_ == nullptr) {
        throw std::bad_alloc();
    }
}

Deflater::~Deflater() {
    libdeflate_free_compressor(compressor_);
}

std::string Deflater::operator()(std::string_view data) const {
    // Sized for the worst case, then cut to the length actually written.
    std::string out(libdeflate_zlib_compress_bound(compressor_, data.size()), '\0');
    out.resize(
        libdeflate_zlib_compress(compressor_, data.data(), data.size(), out.data(), out.size()));
    return out;
}

}  // namespace kvilo::pdf
