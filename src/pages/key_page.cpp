#include "pages/key_page.hpp"

#include <algorithm>

#include "pages/frame.hpp"
#include "pages/text_pieces.hpp"
#include "pdf/font_registry.hpp"

namespace kvilo {

namespace {

constexpr double COL_GAP = cm(1.2);
constexpr double COL_W = (PAGE_W - 2 * MARGIN - COL_GAP) / 2;
constexpr double X1 = MARGIN;
constexpr double X2 = MARGIN + COL_W + COL_GAP;
constexpr double FIRST_LINE_Y = PAGE_H - cm(3.1);
// Rows and the continuation lines of a long answer stand on one pitch, so the columns line up.
constexpr double LINE_PITCH = cm(0.45);
constexpr double CONTINUATION_INDENT = cm(0.4);
// No line stands below this baseline; the last row stands 0.1 cm above it.
constexpr double LOWEST_BASELINE = cm(2.2);
constexpr double KEY_SIZE = 10;
// The key by task: its answers stand right of their task's heading, a little room before each
// heading, more before a level's.
constexpr double ANSWER_INDENT = cm(0.3);
constexpr double TASK_SPACE = cm(0.15);
constexpr double LEVEL_SPACE = cm(0.45);

// The size at which no unbreakable piece of `line` is wider than a continuation line; never
// under 8 pt.
double key_line_size(std::string_view f_reg, std::string_view line,
                     std::vector<std::string>& not_fitting) {
    const FontFace face = registered_font(f_reg);
    // No piece is wider than its whole line.
    if (face->points(face->units(line), KEY_SIZE) <= COL_W - CONTINUATION_INDENT) {
        return KEY_SIZE;
    }
    // The widest piece sets the size.
    std::string_view widest;
    long long widest_units = 0;
    for (const auto piece : unbreakable_pieces(line)) {
        const long long units = face->units(piece);
        if (units > widest_units) {
            widest = piece;
            widest_units = units;
        }
    }
    const double size = size_to_fit({f_reg, KEY_SIZE}, widest, COL_W - CONTINUATION_INDENT);
    if (size < SMALLEST_TEXT_SIZE) {
        not_fitting.push_back("редът " + quoted_in_warning(line) + " не се побира в колоната");
        return SMALLEST_TEXT_SIZE;
    }
    return size;
}

}  // namespace

// Each line goes in the column whose next baseline is higher, the left one on a tie. A line
// that the rows left on the page cannot hold goes on to the next key page.
KeyLayout lay_out_key(std::string_view f_reg, const std::vector<std::string>& lines) {
    KeyLayout key;
    int page = 0;
    double y1 = FIRST_LINE_Y;
    double y2 = FIRST_LINE_Y;
    for (const auto& line : lines) {
        const double size = key_line_size(f_reg, line, key.not_fitting);
        const auto broken = break_text({f_reg, size}, line, COL_W, COL_W - CONTINUATION_INDENT);
        const double height = (broken.size() - 1) * LINE_PITCH;
        if (std::max(y1, y2) - height < LOWEST_BASELINE && std::min(y1, y2) < FIRST_LINE_Y) {
            ++page;
            y1 = y2 = FIRST_LINE_Y;
        }
        const bool left = y1 >= y2;
        double& y = left ? y1 : y2;
        for (std::size_t k = 0; k < broken.size(); ++k) {
            // A line taller than a whole column goes on at the top of the next key page.
            if (y < LOWEST_BASELINE) {
                ++page;
                y1 = y2 = FIRST_LINE_Y;
            }
            const double x = (left ? X1 : X2) + (k > 0 ? CONTINUATION_INDENT : 0);
            key.placed.push_back({page, x, y, size, broken[k], false});
            y -= LINE_PITCH;
        }
    }
    key.pages = page + 1;
    return key;
}

namespace {

// A line of the key by task before it is broken into its column.
struct KeyEntry {
    std::string text;
    bool bold;
    double space_before;
    bool keep_with_next;
};

std::vector<KeyEntry> key_entries(const std::vector<KeyLevel>& levels) {
    std::vector<KeyEntry> entries;
    for (const auto& level : levels) {
        entries.push_back({level.label, true, LEVEL_SPACE, true});
        for (const auto& task : level.tasks) {
            entries.push_back(
                {with_brackets_held(std::to_string(task.number) + ". " + std::string(task.title)),
                 true, TASK_SPACE, !task.answers.empty()});
            for (const auto& answer : task.answers)
                entries.push_back({answer, false, 0, false});
        }
    }
    return entries;
}

}  // namespace

KeyLayout lay_out_key(std::string_view f_reg, std::string_view f_bold,
                      const std::vector<KeyLevel>& levels) {
    KeyLayout key;
    int page = 0;
    int column = 0;
    double y = FIRST_LINE_Y;
    const auto entries = key_entries(levels);
    // The lines of each entry at the size it fits its column.
    std::vector<std::pair<double, std::vector<std::string>>> broken;
    for (const auto& entry : entries) {
        const auto font = entry.bold ? f_bold : f_reg;
        const double size = key_line_size(font, entry.text, key.not_fitting);
        const double indent = entry.bold ? 0 : ANSWER_INDENT;
        broken.push_back({size, break_text({font, size}, entry.text, COL_W - indent,
                                           COL_W - indent - CONTINUATION_INDENT)});
    }
    const auto next_column = [&] {
        if (++column == 2) {
            column = 0;
            ++page;
        }
        y = FIRST_LINE_Y;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const bool at_top = y == FIRST_LINE_Y;
        if (!at_top)
            y -= entry.space_before;
        // An entry, and the whole of the one it keeps with, fit above the lowest baseline: a
        // heading never stands at a column's foot with its first answer in the next column.
        double height = (broken[i].second.size() - 1) * LINE_PITCH;
        if (entry.keep_with_next && i + 1 < entries.size())
            height += broken[i + 1].second.size() * LINE_PITCH;
        if (!at_top && y - height < LOWEST_BASELINE)
            next_column();
        const double x = (column == 0 ? X1 : X2) + (entry.bold ? 0 : ANSWER_INDENT);
        const auto& lines = broken[i].second;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (y < LOWEST_BASELINE)
                next_column();
            key.placed.push_back({page, x + (k > 0 ? CONTINUATION_INDENT : 0), y, broken[i].first,
                                  lines[k], entry.bold});
            y -= LINE_PITCH;
        }
    }
    key.pages = page + 1;
    return key;
}

void page_key(PdfCanvas& c, std::string_view f_reg, std::string_view f_bold, int pn, int total,
              const KeyLayout& key, FitWarnings* warnings,
              const std::function<void()>& finish_page) {
    const FitReport report("Ключ", warnings);
    for (const auto& item : key.not_fitting) {
        report.did_not_fit(item);
    }
    auto next = key.placed.begin();
    for (int page = 0; page < key.pages; ++page) {
        if (page > 0) {
            if (finish_page)
                finish_page();
            c.show_page();
        }
        draw_header(c, f_reg, f_bold, WORKSHEET_TITLE, "Ключ (за учителя)", "Ключ", pn + page,
                    total);
        // The lines are drawn in the black the header leaves behind.
        double size = KEY_SIZE;
        bool bold = false;
        c.set_font(f_reg, size);
        for (; next != key.placed.end() && next->page == page; ++next) {
            if (next->size != size || next->bold != bold) {
                size = next->size;
                bold = next->bold;
                c.set_font(bold ? f_bold : f_reg, size);
            }
            c.draw_string(next->x, next->y, next->text);
        }
    }
    if (finish_page)
        finish_page();
}

}  // namespace kvilo
