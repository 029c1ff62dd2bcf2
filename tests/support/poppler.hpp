#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pages/color.hpp"

// Reading real PDF files back with the poppler command-line tools.
namespace kvilo::testing {

// Runs a shell command and returns what it printed; throws when it fails.
std::string run_command(const std::string& command);

// A word as `pdftotext -bbox` reports it: points, y measured down from the top of the page.
struct PdfWord {
    double x_min = 0;
    double y_min = 0;
    double x_max = 0;
    double y_max = 0;
    std::string text;
};

struct PdfPageWords {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;

    // The words joined by single spaces, in reading order.
    std::string text() const;
};

// The words of every page.
std::vector<PdfPageWords> read_words(const std::filesystem::path& pdf);

// A font as `pdffonts` lists it.
struct PdfFont {
    std::string name;  // with the subset tag, e.g. ABCDEF+DejaVuSans
    std::string type;
    bool embedded = false;
    bool subset = false;
    bool unicode = false;
};

std::vector<PdfFont> read_fonts(const std::filesystem::path& pdf);

// The document information `pdfinfo -isodates` prints, by key (Pages, CreationDate, Title...).
std::map<std::string, std::string> read_info(const std::filesystem::path& pdf);

// One page rendered by pdftoppm.
class RenderedPage {
  public:
    // `page_height` in points; `rgb` holds the rows from the top, three bytes a pixel.
    RenderedPage(int width, int height, double dpi, double page_height,
                 std::vector<std::uint8_t> rgb);

    // The pixel under a point given in page coordinates: points, y up from the bottom.
    Color at(double x, double y) const;

  private:
    int width_;
    int height_;
    double dpi_;
    double page_height_;
    std::vector<std::uint8_t> rgb_;
};

// Renders page `page` (from 1) at `dpi` dots per inch.
RenderedPage render_page(const std::filesystem::path& pdf, int page, double dpi);

}  // namespace kvilo::testing
