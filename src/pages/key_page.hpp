#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/canvas.hpp"

namespace kvilo {

// Lines longer than this many characters lose the rest.
inline constexpr std::size_t KEY_LINE_MAX_CHARS = 140;

// The teacher's page: every answer-key line, alternating between two columns row by row.
// Each column holds 55 lines, so the page takes 110; later lines are left out.
void page_key(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold, int pn, int total,
              const std::vector<std::string>& lines);

}  // namespace kvilo
