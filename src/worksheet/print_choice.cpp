/*
 * Divides a worksheet or class set into parts, each a run of consecutive pages, and turns a
 * printing choice into page numbers. For a single worksheet the parts are worked out here; for a
 * class set they come from its outline. The choice then keeps or drops whole parts, and the pages
 * of the kept ones are listed in document order.
 */
#include "worksheet/print_choice.hpp"

#include "worksheet/exercise_pages.hpp"

namespace kvilo {

namespace {

std::vector<SetPart> worksheet_parts(const Template& tpl, const WorksheetOptions& options,
                                     const FontSearch& fonts) {
    PreparedWorksheet worksheet = prepare_worksheet(tpl, options, fonts);
    // Compact sheets are known once their exercises are placed; that draws nothing yet.
    const int pupil_pages = ExercisePages(tpl, worksheet, nullptr).count();
    std::vector<SetPart> parts{{SetPart::Kind::pupil, 0, 0, pupil_pages, 1}};
    if (!worksheet.key) {
        return parts;
    }
    // When a blank page is needed after, say, 3 pupil pages, it takes index 3 and the teacher's
    // part starts at 4; otherwise that part starts at 3.
    int first = pupil_pages;
    if (pages_to_odd(pupil_pages, options.duplex) > 0) {
        parts.push_back({SetPart::Kind::blank, -1, first, 1, 1});
        ++first;
    }
    // The solved pages repeat the pupil's, so a 1-page key with 3 pupil pages makes 4.
    const int teacher_pages = worksheet.key->pages + (worksheet.solved ? pupil_pages : 0);
    parts.push_back({SetPart::Kind::teacher, 0, first, teacher_pages, first + 1});
    return parts;
}

bool takes(const std::vector<SetPart>& parts, std::size_t index, PrintChoice choice) {
    const SetPart::Kind kind = parts[index].kind;
    switch (choice) {
        case PrintChoice::all:
            return true;
        // For pupil, blank, teacher this keeps just the pupil's part: the blank there leads to the
        // key.
        case PrintChoice::pupils:
            // An empty page belongs to the worksheets when a worksheet follows it.
            return kind == SetPart::Kind::pupil ||
                   (kind == SetPart::Kind::blank && index + 1 < parts.size() &&
                    parts[index + 1].kind == SetPart::Kind::pupil);
        case PrintChoice::teacher:
            return kind == SetPart::Kind::teacher;
    }
    return false;
}

}  // namespace

std::vector<SetPart> document_parts(const Template& tpl, const WorksheetOptions& options,
                                    const FontSearch& fonts, std::stop_token stop) {
    if (options.set.is_single()) {
        return worksheet_parts(tpl, options, fonts);
    }
    return outline_class_set(tpl, options, fonts, stop).parts;
}

std::vector<int> pages_of_choice(const std::vector<SetPart>& parts, PrintChoice choice) {
    std::vector<int> pages;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (takes(parts, index, choice)) {
            for (int page = 0; page < parts[index].pages; ++page) {
                pages.push_back(parts[index].first_page + page);
            }
        }
    }
    return pages;
}

}  // namespace kvilo
