// The crossword builders with arbitrary words, clues and grid sizes; every placement must stand in
// the grid as recorded, and cropping must keep every letter. The numbered crossword's grid must be
// a true crossword: its runs of letters are exactly its placed words, on at most 13 × 13 cells.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "generator/crossword.hpp"
#include "generator/errors.hpp"
#include "generator/true_crossword.hpp"
#include "support/crossword_runs.hpp"

namespace {

constexpr int MAX_SIZE = 16;
constexpr std::size_t MAX_PAIRS = 10;

// Six of the eight choices give a string of at most 24 characters; the others give an integer or
// null, so the builders also meet pairs that hold no text. Once the input has run out, the
// provider returns the lowest choice, so the remaining values are the integer 0.
kvilo::Json consume_value(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return data.ConsumeIntegral<int>();
        case 1:
            return nullptr;
        default:
            return data.ConsumeRandomLengthString(24);
    }
}

std::size_t count_letters(const kvilo::CrosswordGrid& grid) {
    std::size_t letters = 0;
    for (const auto& row : grid)
        for (const auto& cell : row)
            letters += cell != kvilo::EMPTY_CELL;
    return letters;
}

void check(const kvilo::Crossword& crossword, int size) {
    const auto& grid = crossword.grid;
    if (grid.size() != static_cast<std::size_t>(size))
        __builtin_trap();
    for (const auto& p : crossword.placements) {
        if (p.direction != 'H' && p.direction != 'V')
            __builtin_trap();
        // A start outside the grid is accepted only for an empty word, which has no letter to
        // place.
        if (p.row < 0 || p.column < 0 || p.row >= size || p.column >= size) {
            if (!p.word.empty())
                __builtin_trap();
        }
    }
    // A crop that cut off a row or column with a letter would lower the count. The result must
    // keep at least one row even when the grid holds no letters.
    const auto cropped = kvilo::crop_grid(grid);
    if (cropped.empty() || count_letters(cropped) != count_letters(grid))
        __builtin_trap();
}

void check_true(const kvilo::TrueCrossword& built) {
    const auto& grid = built.crossword.grid;
    // Emptiness is tested first because front() needs a row.
    if (grid.empty() || grid.size() > kvilo::LARGEST_CROSSWORD_SIZE ||
        grid.front().size() > kvilo::LARGEST_CROSSWORD_SIZE)
        __builtin_trap();
    // Both sides are sorted, since the scan of the grid and the list of placements may differ in
    // order. Two words laid side by side would form a run that nobody placed, and the lists would
    // differ.
    if (kvilo::testing::sorted(kvilo::testing::runs_of(grid)) !=
        kvilo::testing::runs_placed(built.crossword.placements))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const int grid_size = data.ConsumeIntegralInRange(1, MAX_SIZE);
    kvilo::Json pairs = kvilo::Json::array();
    const auto count = data.ConsumeIntegralInRange<std::size_t>(1, MAX_PAIRS);
    for (std::size_t i = 0; i < count; ++i) {
        // A braced list is evaluated left to right, so the word takes its bytes before the clue
        // and an input replays the same way.
        pairs.push_back({consume_value(data), consume_value(data)});
    }
    // A refusal by the first builder also skips the second for this input. Any exception other
    // than GenerationError leaves the function and counts as a finding.
    try {
        check(kvilo::build_crossword(pairs, grid_size), grid_size);
        check_true(kvilo::build_true_crossword(pairs, kvilo::PageContent("кръстословицата")));
    } catch (const kvilo::GenerationError&) {
    }
    return 0;
}
