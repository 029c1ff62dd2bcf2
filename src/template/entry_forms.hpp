#pragma once

#include <string>
#include <string_view>

namespace kvilo {

// How the pages show the entries of the end-mark and capital-letter pools.

// A sentence apart from the marks that end it: "Къде отиваш?" is "Къде отиваш" and "?". The
// marks are the run of ".", "?" and "!" at its end; white space around either part is dropped.
struct EndMark {
    std::string_view sentence;
    std::string_view mark;
};

EndMark split_end_mark(std::string_view sentence);

// The text in small letters, as Bulgarian writes them: "иван и мария отидоха в софия."
std::string lower_case(std::string_view text);

}  // namespace kvilo
