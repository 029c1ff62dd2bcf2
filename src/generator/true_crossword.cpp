#include "generator/true_crossword.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace kvilo {

namespace {

// How many partial layouts one grid size may try before it settles for the fullest it found:
// words that cannot all cross would otherwise have every order of every crossing tried.
constexpr int LAYOUT_BUDGET = 4000;

// The first word starts at (0, 0); no layout reaches further from it than the largest grid's
// side, and the empty cells around a layout lie one further.
constexpr int BOARD_ORIGIN = LARGEST_CROSSWORD_SIZE;
constexpr int BOARD_SIDE = 2 * LARGEST_CROSSWORD_SIZE + 1;

struct Spot {
    int row;
    int column;
    char direction;

    friend bool operator==(const Spot&, const Spot&) = default;
};

// The rows and columns a layout takes, inclusive.
struct Box {
    int top;
    int bottom;
    int left;
    int right;

    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
    int area() const { return height() * width(); }
};

Box span_of(const GridWord& word, Spot spot) {
    const auto [dr, dc] = step_of(spot.direction);
    const int last = static_cast<int>(word.cells.size()) - 1;
    return {spot.row, spot.row + last * dr, spot.column, spot.column + last * dc};
}

Box joined(const std::optional<Box>& box, const Box& more) {
    if (!box) {
        return more;
    }
    return {std::min(box->top, more.top), std::max(box->bottom, more.bottom),
            std::min(box->left, more.left), std::max(box->right, more.right)};
}

struct Square {
    const std::string* letter = nullptr;
    bool across = false;
    bool down = false;

    bool empty() const { return letter == nullptr; }
};

struct PlacedWord {
    std::size_t word;
    Spot spot;
};

// A spot the word may take, and what it gives the layout.
struct Candidate {
    Spot spot;
    int crossings;
    int area;
};

// The words laid so far, on a board wide enough for any layout of the grid's size.
class Board {
  public:
    Board(const std::vector<GridWord>& words, int size) : words_(words), size_(size) {}

    // How many placed letters the word crosses at `spot`, or nothing when it may not stand there:
    // outside the grid's size, against another letter, along a word running its own way, beside
    // a letter where it crosses nothing, or running on into another word.
    std::optional<int> crossings(const GridWord& word, Spot spot) const {
        const Box box = joined(box_, span_of(word, spot));
        if (box.height() > size_ || box.width() > size_) {
            return std::nullopt;
        }
        const auto [dr, dc] = step_of(spot.direction);
        const int length = static_cast<int>(word.cells.size());
        if (!at(spot.row - dr, spot.column - dc).empty() ||
            !at(spot.row + length * dr, spot.column + length * dc).empty()) {
            return std::nullopt;
        }
        int crossed = 0;
        for (int i = 0; i < length; ++i) {
            const int r = spot.row + i * dr;
            const int c = spot.column + i * dc;
            const Square& square = at(r, c);
            if (square.empty()) {
                // Across, the letters above and below stay empty; down, those left and right.
                if (!at(r - dc, c - dr).empty() || !at(r + dc, c + dr).empty()) {
                    return std::nullopt;
                }
            } else if (*square.letter != word.cells[i] ||
                       (spot.direction == 'H' ? square.across : square.down)) {
                return std::nullopt;
            } else {
                ++crossed;
            }
        }
        return crossed;
    }

    // The spots where the word crosses a placed letter, the most compact layout first, then the
    // one with more crossings, then as found: by the word's letters in order, the placed letters
    // in the order they were laid, down before across.
    std::vector<Candidate> crossing_spots(const GridWord& word) const {
        std::vector<Candidate> found;
        for (int i = 0; i < static_cast<int>(word.cells.size()); ++i) {
            for (const auto& [r, c] : occupied_) {
                const Square& square = at(r, c);
                if (*square.letter != word.cells[i]) {
                    continue;
                }
                for (const Spot spot : {Spot{r - i, c, 'V'}, Spot{r, c - i, 'H'}}) {
                    const bool seen = std::any_of(found.begin(), found.end(),
                                                  [&](const auto& f) { return f.spot == spot; });
                    if (seen) {
                        continue;
                    }
                    if (const auto crossed = crossings(word, spot)) {
                        found.push_back({spot, *crossed, joined(box_, span_of(word, spot)).area()});
                    }
                }
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return std::tie(a.area, b.crossings) < std::tie(b.area, a.crossings);
        });
        return found;
    }

    // The spot where the word touches the layout least far from it: the most crossings, then the
    // most compact layout, then the first in reading order, across before down.
    std::optional<Spot> any_spot(const GridWord& word) const {
        if (!box_) {
            const Spot first{0, 0, 'H'};
            return crossings(word, first) ? std::optional(first) : std::nullopt;
        }
        std::optional<Candidate> best;
        const int reach = size_ - 1;
        for (int r = box_->bottom - reach; r <= box_->top + reach; ++r) {
            for (int c = box_->right - reach; c <= box_->left + reach; ++c) {
                for (const char direction : {'H', 'V'}) {
                    const Spot spot{r, c, direction};
                    const auto crossed = crossings(word, spot);
                    if (!crossed) {
                        continue;
                    }
                    const Candidate candidate{spot, *crossed,
                                              joined(box_, span_of(word, spot)).area()};
                    if (!best || std::tie(best->crossings, candidate.area) <
                                     std::tie(candidate.crossings, best->area)) {
                        best = candidate;
                    }
                }
            }
        }
        return best ? std::optional(best->spot) : std::nullopt;
    }

    void put(std::size_t index, Spot spot) {
        const GridWord& word = words_[index];
        const auto [dr, dc] = step_of(spot.direction);
        Put record{{index, spot}, box_, {}};
        for (int i = 0; i < static_cast<int>(word.cells.size()); ++i) {
            const int r = spot.row + i * dr;
            const int c = spot.column + i * dc;
            Square& square = at(r, c);
            const bool was_empty = square.empty();
            if (was_empty) {
                square.letter = &word.cells[i];
                occupied_.emplace_back(r, c);
            }
            (spot.direction == 'H' ? square.across : square.down) = true;
            record.squares.push_back({r, c, was_empty});
        }
        box_ = joined(box_, span_of(word, spot));
        history_.push_back(std::move(record));
    }

    // Takes the last word put off the board.
    void take_back() {
        const Put& last = history_.back();
        for (const auto& [r, c, was_empty] : last.squares) {
            Square& square = at(r, c);
            if (was_empty) {
                square = {};
                occupied_.pop_back();
            } else {
                (last.placed.spot.direction == 'H' ? square.across : square.down) = false;
            }
        }
        box_ = last.box_before;
        history_.pop_back();
    }

    std::vector<PlacedWord> placed() const {
        std::vector<PlacedWord> words;
        for (const auto& put : history_) {
            words.push_back(put.placed);
        }
        return words;
    }

    std::size_t count() const { return history_.size(); }

    int area() const { return box_ ? box_->area() : 0; }

    // The layout whatever the order its words were put in.
    std::vector<std::tuple<std::size_t, int, int, char>> key() const {
        std::vector<std::tuple<std::size_t, int, int, char>> key;
        for (const auto& put : history_) {
            key.emplace_back(put.placed.word, put.placed.spot.row, put.placed.spot.column,
                             put.placed.spot.direction);
        }
        std::sort(key.begin(), key.end());
        return key;
    }

  private:
    struct PutSquare {
        int row;
        int column;
        bool was_empty;
    };
    struct Put {
        PlacedWord placed;
        std::optional<Box> box_before;
        std::vector<PutSquare> squares;
    };

    const Square& at(int r, int c) const {
        return squares_[(r + BOARD_ORIGIN) * BOARD_SIDE + c + BOARD_ORIGIN];
    }
    Square& at(int r, int c) {
        return squares_[(r + BOARD_ORIGIN) * BOARD_SIDE + c + BOARD_ORIGIN];
    }

    const std::vector<GridWord>& words_;
    int size_;
    std::array<Square, BOARD_SIDE * BOARD_SIDE> squares_{};
    std::vector<std::pair<int, int>> occupied_;
    std::optional<Box> box_;
    std::vector<Put> history_;
};

bool shares_a_letter(const GridWord& a, const GridWord& b) {
    return std::any_of(a.cells.begin(), a.cells.end(), [&](const std::string& letter) {
        return std::find(b.cells.begin(), b.cells.end(), letter) != b.cells.end();
    });
}

// The words that can cross, through one another, the word `first`: no other can join a layout
// that starts with it.
std::vector<bool> reachable_from(const std::vector<GridWord>& words,
                                 const std::vector<bool>& usable, std::size_t first) {
    std::vector<bool> reached(words.size(), false);
    reached[first] = true;
    std::vector<std::size_t> next = {first};
    while (!next.empty()) {
        const std::size_t w = next.back();
        next.pop_back();
        for (std::size_t o = 0; o < words.size(); ++o) {
            if (usable[o] && !reached[o] && shares_a_letter(words[w], words[o])) {
                reached[o] = true;
                next.push_back(o);
            }
        }
    }
    return reached;
}

// The fullest layout of crossing words on a grid of one size, and of the fullest the most compact
// found: the fewer empty cells, the more the words interlock.
class CrossingSearch {
  public:
    CrossingSearch(const std::vector<GridWord>& words, const std::vector<bool>& usable, int size)
        : words_(words), usable_(usable), board_(words, size) {}

    std::vector<PlacedWord> run() {
        const auto target =
            static_cast<std::size_t>(std::count(usable_.begin(), usable_.end(), true));
        // Every layout of all the words is found from the first word laid across, or is the
        // mirror of one that is; another first word only helps where the first cannot cross all.
        for (std::size_t first = 0; first < words_.size() && best_.size() < target; ++first) {
            if (!usable_[first]) {
                continue;
            }
            reachable_ = reachable_from(words_, usable_, first);
            if (static_cast<std::size_t>(std::count(reachable_.begin(), reachable_.end(), true)) <=
                best_.size()) {
                continue;
            }
            board_.put(first, {0, 0, 'H'});
            extend();
            board_.take_back();
        }
        return best_;
    }

  private:
    void extend() {
        if (board_.count() > best_.size() ||
            (board_.count() == best_.size() && board_.area() < best_area_)) {
            best_ = board_.placed();
            best_area_ = board_.area();
        }
        std::vector<bool> placed(words_.size(), false);
        for (const auto& p : board_.placed()) {
            placed[p.word] = true;
        }
        std::size_t reachable_left = 0;
        for (std::size_t w = 0; w < words_.size(); ++w) {
            reachable_left += reachable_[w] && !placed[w] ? 1 : 0;
        }
        // A layout only grows: one that cannot hold more words than the best, or as many in less
        // room, is not worth going on with.
        const std::size_t most = board_.count() + reachable_left;
        if (most < best_.size() || (most == best_.size() && board_.area() >= best_area_) ||
            budget_ <= 0 || !seen_.insert(board_.key()).second) {
            return;
        }
        --budget_;
        for (std::size_t w = 0; w < words_.size(); ++w) {
            if (!reachable_[w] || placed[w]) {
                continue;
            }
            for (const auto& candidate : board_.crossing_spots(words_[w])) {
                board_.put(w, candidate.spot);
                extend();
                board_.take_back();
                if (budget_ <= 0) {
                    return;
                }
            }
        }
    }

    const std::vector<GridWord>& words_;
    const std::vector<bool>& usable_;
    Board board_;
    std::vector<bool> reachable_;
    std::vector<PlacedWord> best_;
    int best_area_ = 0;
    std::set<std::vector<std::tuple<std::size_t, int, int, char>>> seen_;
    int budget_ = LAYOUT_BUDGET;
};

// The fullest layout on a grid of `size`: the fullest of crossing words, then each word left
// over where it touches the layout least, standing apart where it crosses nothing.
std::vector<PlacedWord> lay_out(const std::vector<GridWord>& words, int size) {
    std::vector<bool> usable;
    for (const auto& word : words) {
        // A character that the grid takes for an empty cell cannot stand in one.
        const auto length = static_cast<int>(word.cells.size());
        usable.push_back(length >= 2 && length <= size &&
                         std::find(word.cells.begin(), word.cells.end(), EMPTY_CELL) ==
                             word.cells.end());
    }
    const auto crossing = CrossingSearch(words, usable, size).run();
    Board board(words, size);
    std::vector<bool> placed(words.size(), false);
    for (const auto& p : crossing) {
        board.put(p.word, p.spot);
        placed[p.word] = true;
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (usable[w] && !placed[w]) {
            if (const auto spot = board.any_spot(words[w])) {
                board.put(w, *spot);
            }
        }
    }
    return board.placed();
}

}  // namespace

TrueCrossword build_true_crossword(const Json& words_and_clues, const PageContent& content) {
    const auto texts = content.item_texts(words_and_clues, "crossword", 0, "дума");
    const auto clues = content.item_texts(words_and_clues, "crossword", 1, "описание");
    std::vector<GridWord> words;
    for (std::size_t n = 0; n < texts.size(); ++n) {
        words.push_back(grid_word(texts[n], n, content));
    }

    std::vector<PlacedWord> layout;
    for (int size = CROSSWORD_GRID_SIZE; size <= LARGEST_CROSSWORD_SIZE; ++size) {
        auto tried = lay_out(words, size);
        if (tried.size() > layout.size()) {
            layout = std::move(tried);
        }
        if (layout.size() == words.size()) {
            break;
        }
    }

    TrueCrossword result;
    std::optional<Box> box;
    std::map<std::size_t, Spot> spot_of;
    for (const auto& p : layout) {
        box = joined(box, span_of(words[p.word], p.spot));
        spot_of.emplace(p.word, p.spot);
    }
    // Without a word the grid is the page's empty square, as the plain crossword draws it.
    const int rows = box ? box->height() : CROSSWORD_GRID_SIZE;
    const int columns = box ? box->width() : CROSSWORD_GRID_SIZE;
    result.crossword.grid.assign(rows, std::vector<std::string>(columns, std::string(EMPTY_CELL)));
    for (std::size_t n = 0; n < words.size(); ++n) {
        const auto found = spot_of.find(n);
        if (found == spot_of.end()) {
            result.dropped.push_back(texts[n]);
            continue;
        }
        const Spot spot = found->second;
        const auto [dr, dc] = step_of(spot.direction);
        const int row = spot.row - box->top;
        const int column = spot.column - box->left;
        place(result.crossword.grid, words[n].cells, row, column, dr, dc);
        result.crossword.placements.push_back(
            {words[n].text, row, column, spot.direction, clues[n]});
        result.pairs.push_back(n);
    }
    return result;
}

CrosswordNumbering number_in_reading_order(const std::vector<Placement>& placements) {
    std::map<std::pair<int, int>, int> numbers;
    for (const auto& p : placements) {
        numbers.emplace(std::pair{p.row, p.column}, 0);
    }
    int next = 0;
    for (auto& [cell, number] : numbers) {
        number = ++next;
    }
    CrosswordNumbering numbering;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const auto& p = placements[i];
        auto& list = p.direction == 'H' ? numbering.across : numbering.down;
        list.push_back({numbers.at({p.row, p.column}), i});
    }
    for (auto* list : {&numbering.across, &numbering.down}) {
        std::stable_sort(list->begin(), list->end(),
                         [](const auto& a, const auto& b) { return a.number < b.number; });
    }
    return numbering;
}

}  // namespace kvilo
