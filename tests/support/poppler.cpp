/*
 * Runs the poppler command-line tools on a PDF and turns their output into words, fonts, document
 * information or pixels. The text readers build a command with the path quoted for the shell, hand
 * it to run_command and parse what it printed, while render_page reads an image that the tool
 * leaves in a temporary folder. A failed command throws, so parsing starts only after an exit
 * status of 0.
 */
#include "support/poppler.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "support/temp_dir.hpp"

namespace kvilo::testing {

namespace {

// Single quotes keep the shell from interpreting anything in the path. A quote inside it closes
// the string, adds an escaped quote and opens a new string, so it's becomes 'it'\''s'.
std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    for (const char ch : path.string()) {
        text += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return text + "'";
}

std::string unescape_html(std::string text) {
    // The ampersand entity must come last: "&amp;lt;" stands for the literal text "&lt;", and
    // decoding the ampersand first would let a later pass turn that into "<".
    static const std::pair<std::string, std::string> ENTITIES[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, ch] : ENTITIES) {
        // Searching on from at + 1 steps over the character just put in, so "&amp;amp;" ends as
        // "&amp;" and is not decoded twice.
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, entity.size(), ch);
        }
    }
    return text;
}

// Cuts spaces only, no tabs or line ends. For "  ab " first is 2 and last is 3, which gives
// substr(2, 2); a text of nothing but spaces gives "".
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The height of page `page` in points.
double page_height(const std::filesystem::path& pdf, int page) {
    const std::string number = std::to_string(page);
    const std::string info =
        run_command("pdfinfo -f " + number + " -l " + number + " " + quoted(pdf));
    std::smatch match;
    // The "x ... pts" part is needed because pdfinfo also prints a "File size:" line, which must
    // not match. The captured group is the second number, the height.
    if (!std::regex_search(info, match, std::regex(R"re(size:\s+[0-9.]+ x ([0-9.]+) pts)re"))) {
        throw std::runtime_error("pdfinfo gave no page size:\n" + info);
    }
    return std::stod(match[1]);
}

}  // namespace

// Only standard output is captured; error output goes wherever this process sends its own.
std::string run_command(const std::string& command) {
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run: " + command);
    }
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    // pclose waits for the shell and yields its status, so it has to follow the read loop. A shell
    // ended by a signal has no exit code and counts as a failure too.
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("command failed: " + command + "\n" + output);
    }
    return output;
}

std::string PdfPageWords::text() const {
    std::string joined;
    for (const PdfWord& word : words) {
        joined += (joined.empty() ? "" : " ") + word.text;
    }
    return joined;
}

// Relies on pdftotext putting each page tag and each word on a line of its own, with a page's tag
// ahead of its words, so that pages.back() is the page a word belongs to. A page without words
// stays in the result with an empty list.
std::vector<PdfPageWords> read_words(const std::filesystem::path& pdf) {
    const std::string html = run_command("pdftotext -enc UTF-8 -bbox " + quoted(pdf) + " -");
    static const std::regex PAGE(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex WORD(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">)re"
        R"re((.*)</word>)re");
    std::vector<PdfPageWords> pages;
    std::istringstream lines(html);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, PAGE)) {
            pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
        } else if (std::regex_search(line, match, WORD)) {
            pages.back().words.push_back({std::stod(match[1]), std::stod(match[2]),
                                          std::stod(match[3]), std::stod(match[4]),
                                          unescape_html(match[5])});
        }
    }
    return pages;
}

std::vector<PdfFont> read_fonts(const std::filesystem::path& pdf) {
    std::istringstream lines(run_command("pdffonts " + quoted(pdf)));
    std::string header;
    std::string rule;
    std::getline(lines, header);
    std::getline(lines, rule);
    // The rule under the header marks the columns with runs of dashes.
    std::vector<std::pair<std::size_t, std::size_t>> columns;
    // Each pass takes one run of dashes as a start and a length: the rule "---- --" gives (0, 4)
    // and (5, 2). The last run has no space after it, so its end is the length of the rule.
    for (std::size_t start = rule.find('-'); start != std::string::npos;
         start = rule.find('-', start)) {
        const std::size_t end = std::min(rule.find(' ', start), rule.size());
        columns.emplace_back(start, end - start);
        start = end;
    }
    std::vector<PdfFont> fonts;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        for (const auto& [start, length] : columns) {
            // A line may stop short of the later columns; the check gives those an empty cell
            // where substr would throw.
            cells.push_back(start < line.size() ? trim(line.substr(start, length)) : "");
        }
        // Cell 2, the encoding, is left out. A rule with fewer than six columns makes at() throw
        // once there is a font line to read.
        fonts.push_back({cells.at(0), cells.at(1), cells.at(3) == "yes", cells.at(4) == "yes",
                         cells.at(5) == "yes"});
    }
    return fonts;
}

std::map<std::string, std::string> read_info(const std::filesystem::path& pdf) {
    std::istringstream lines(run_command("pdfinfo -isodates " + quoted(pdf)));
    std::map<std::string, std::string> info;
    for (std::string line; std::getline(lines, line);) {
        // Splitting at the first colon keeps later ones in the value, as in times or in "Title: A:
        // B". When a key repeats, the last line wins.
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            info[line.substr(0, colon)] = trim(line.substr(colon + 1));
        }
    }
    return info;
}

// The pixel vector must hold width * height * 3 bytes, because at() checks a point against the
// width and height and not against the vector.
RenderedPage::RenderedPage(int width, int height, double dpi, double page_height,
                           std::vector<std::uint8_t> rgb)
    : width_(width), height_(height), dpi_(dpi), page_height_(page_height), rgb_(std::move(rgb)) {}

// Scales points to pixels and flips y, since rows count from the top. On a page 595 by 842 points
// at 72 dpi, the point (100, 742) falls in column 100, row 100, at offset (100 * 595 + 100) * 3 =
// 178800.
Color RenderedPage::at(double x, double y) const {
    const int column = static_cast<int>(x * dpi_ / 72.0);
    const int row = static_cast<int>((page_height_ - y) * dpi_ / 72.0);
    if (column < 0 || column >= width_ || row < 0 || row >= height_) {
        throw std::out_of_range("point outside the rendered page");
    }
    const std::size_t offset = (static_cast<std::size_t>(row) * width_ + column) * 3;
    return {rgb_[offset], rgb_[offset + 1], rgb_[offset + 2]};
}

RenderedPage render_page(const std::filesystem::path& pdf, int page, double dpi) {
    // The folder has to outlive the reading of the image, as its destructor deletes the file.
    const TempDir dir;
    const std::string number = std::to_string(page);
    // With -singlefile the tool adds only ".ppm" to the given name and no page number, so the file
    // name is known beforehand.
    run_command("pdftoppm -f " + number + " -l " + number + " -r " + std::to_string(dpi) +
                " -singlefile " + quoted(pdf) + " " + quoted(dir / "page"));
    std::ifstream ppm(dir / "page.ppm", std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int max_value = 0;
    ppm >> magic >> width >> height >> max_value;
    // Skips the single whitespace byte between header and pixels. Left in place, it would shift
    // every colour value by one byte.
    ppm.get();
    if (magic != "P6" || max_value != 255) {
        throw std::runtime_error("pdftoppm did not write an 8-bit PPM");
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    ppm.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // A read that ends early sets the fail state, so missing pixels are not passed on as black
    // ones.
    if (!ppm) {
        throw std::runtime_error("the PPM from pdftoppm is cut short");
    }
    return RenderedPage(width, height, dpi, page_height(pdf, page), std::move(rgb));
}

}  // namespace kvilo::testing
