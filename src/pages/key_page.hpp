#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/canvas.hpp"
#include "pages/key_by_task.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// One line, or the continuation of one, where the key pages show it.
struct KeyText {
    int page;  // from 0
    double x, y;
    double size;
    std::string text;
    bool bold = false;
};

// The answer key in the regular font, laid out once: every line drawn whole, broken within its
// column, the lines alternating between two columns row by row, going on to a further page when
// the rows run out.
struct KeyLayout {
    std::vector<KeyText> placed;
    // What does not fit its column even at 8 pt, as the key page reports it.
    std::vector<std::string> not_fitting;
    int pages = 1;
};

KeyLayout lay_out_key(std::string_view f_reg, const std::vector<std::string>& lines);

// The classroom layout's key by task: each level's name once, as a heading, then each task's number
// and instruction in bold with its answers under them, down the left column, on down the right
// one, then on a further page. A heading never stands last in its column.
KeyLayout lay_out_key(std::string_view f_reg, std::string_view f_bold,
                      const std::vector<KeyLevel>& levels);

// The teacher's pages for the laid-out `key`, each with the same header, numbered from `pn`;
// each page but the last is ended here, after `finish_page` has added what every key page
// carries besides.
void page_key(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold, int pn, int total,
              const KeyLayout& key, FitWarnings* warnings = nullptr,
              const std::function<void()>& finish_page = {});

}  // namespace kvilo
