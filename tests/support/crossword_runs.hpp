#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "generator/crossword.hpp"

namespace kvilo::testing {

// A run of two or more letters in a grid, across or down, as a reader finds it.
struct Run {
    int row;
    int column;
    char direction;  // 'H' across, 'V' down
    std::string text;

    friend bool operator==(const Run&, const Run&) = default;
    friend bool operator<(const Run& a, const Run& b) {
        return std::tie(a.row, a.column, a.direction, a.text) <
               std::tie(b.row, b.column, b.direction, b.text);
    }
};

// Every run of the grid, across ones first, each in reading order.
inline std::vector<Run> runs_of(const CrosswordGrid& grid) {
    std::vector<Run> runs;
    const auto letter = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < static_cast<int>(grid.size()) &&
               c < static_cast<int>(grid[r].size()) && grid[r][c] != EMPTY_CELL;
    };
    for (const char direction : {'H', 'V'}) {
        const int dr = direction == 'V' ? 1 : 0;
        const int dc = 1 - dr;
        for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
            for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
                if (!letter(r, c) || letter(r - dr, c - dc) || !letter(r + dr, c + dc))
                    continue;
                Run run{r, c, direction, ""};
                for (int k = 0; letter(r + k * dr, c + k * dc); ++k)
                    run.text += grid[r + k * dr][c + k * dc];
                runs.push_back(run);
            }
        }
    }
    return runs;
}

// The placed words as the runs they should be, sorted like `runs_of` sorted.
inline std::vector<Run> runs_placed(const std::vector<Placement>& placements) {
    std::vector<Run> runs;
    for (const auto& p : placements)
        runs.push_back({p.row, p.column, p.direction, p.word});
    std::sort(runs.begin(), runs.end());
    return runs;
}

inline std::vector<Run> sorted(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end());
    return runs;
}

}  // namespace kvilo::testing
