#pragma once

#include <string>
#include <vector>

#include "support/poppler.hpp"
#include "support/recording_canvas.hpp"

namespace kvilo::testing {

// Where a worksheet's texts collide, read from the real PDF and the drawing that made it.
// The words' boxes come from `pdftotext -bbox`; the stroked lines and frame edges, the font
// sizes and the key lines from a recording of the same generation. Each fault is one line:
// "стр. 4: „детелина“ върху „изречение“". On a solved copy an answer written inside its gap's
// underscores is where it belongs.
struct LayoutFaults {
    std::vector<std::string> text_over_text;
    std::vector<std::string> text_over_line;
    std::vector<std::string> off_margins;
    std::vector<std::string> too_small;
    // A word or filled shape inside a frame that crosses its edges or comes closer than 0.1 cm
    // to its bottom edge.
    std::vector<std::string> out_of_frame;
    // A broken line that ends in a one-letter word (в, с, к, у, и, а, о, я).
    std::vector<std::string> one_letter_ends;

    std::size_t count() const;
    // Every fault, one a line.
    std::string listing() const;
};

// `pdf` and `drawn` come from the same template, settings and seed.
LayoutFaults layout_faults(const std::vector<PdfPageWords>& pdf, const RecordingCanvas& drawn);

// The key lines as the key pages draw them, joined by spaces in drawing order; equals the key
// lines themselves joined by spaces when every answer is whole.
std::string drawn_key_text(const RecordingCanvas& drawn, int first_key_page);

}  // namespace kvilo::testing
