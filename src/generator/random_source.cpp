#include "generator/random_source.hpp"

#include <numeric>
#include <stdexcept>

namespace kvilo {

RandomSource::RandomSource(std::int64_t seed) : engine_(static_cast<std::uint64_t>(seed)) {}

std::uint64_t RandomSource::below(std::uint64_t n) {
    // Reject the lowest 2^64 mod n values so that every residue is equally likely.
    const std::uint64_t rejected = (0 - n) % n;
    std::uint64_t x = engine_();
    while (x < rejected) {
        x = engine_();
    }
    return x % n;
}

std::vector<std::size_t> RandomSource::sample_positions(std::size_t n, std::size_t k) {
    if (k > n) {
        throw std::invalid_argument("sample larger than population");
    }
    std::vector<std::size_t> positions(n);
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    // The first k steps of a Fisher-Yates shuffle.
    for (std::size_t i = 0; i < k; ++i) {
        const auto j = i + static_cast<std::size_t>(below(n - i));
        std::swap(positions[i], positions[j]);
    }
    positions.resize(k);
    return positions;
}

}  // namespace kvilo
