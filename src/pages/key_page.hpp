#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/canvas.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// Lines longer than this many characters lose the rest.
inline constexpr std::size_t KEY_LINE_MAX_CHARS = 140;

// How many key pages the answer-key lines take in the regular font `f_reg`.
int key_page_count(std::string_view f_reg, const std::vector<std::string>& lines);

// The teacher's pages: every answer-key line, broken within its column, the lines alternating
// between two columns row by row. When the rows run out the key goes on on a further page with
// the same header, numbered from `pn`; each page but the last is ended here, after
// `finish_page` has added what every key page carries besides.
void page_key(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold, int pn, int total,
              const std::vector<std::string>& lines, FitWarnings* warnings = nullptr,
              const std::function<void()>& finish_page = {});

}  // namespace kvilo
