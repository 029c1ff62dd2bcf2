#include "worksheet/class_set_pdf.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "pages/key_page.hpp"
#include "pages/recorded_canvas.hpp"
#include "pages/variant_mark.hpp"
#include "worksheet/build_pdf.hpp"
#include "worksheet/exercise_pages.hpp"
#include "worksheet/set_warnings.hpp"

namespace kvilo {

namespace {

std::string_view name_of(const ClassSet& set, int v) {
    return set.names.empty() ? std::string_view() : std::string_view(set.names[v]);
}

bool wants_solved(const WorksheetOptions& options) {
    return options.include_key && options.solved;
}

// Variant v planned as the worksheet of its own seed, without the key: the teacher's pages come
// after all the pupils'.
PreparedWorksheet prepare_variant(const Template& tpl, const WorksheetOptions& options,
                                  const FontSearch& fonts, int v) {
    WorksheetOptions pupil = options;
    pupil.include_key = false;
    pupil.seed = options.seed + v;
    PreparedWorksheet worksheet = prepare_worksheet(tpl, pupil, fonts);
    worksheet.pupil_name = name_of(options.set, v);
    return worksheet;
}

// Variant v's key, by task in the classroom layout.
KeyLayout key_of(const Template& tpl, const WorksheetOptions& options,
                 const PreparedWorksheet& worksheet) {
    return lay_out_worksheet_key(tpl, worksheet.f_reg, worksheet.f_bold, worksheet.plan,
                                 options.classroom);
}

// A pupil's worksheet as it was drawn: its number of pages, and the random source as each
// exercise page found it, so that its solved copy shuffles alike.
struct DrawnPupil {
    int pages;
    std::vector<RandomSource> random_before;
};

DrawnPupil draw_pupil(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                      PreparedWorksheet& worksheet, int v, FitWarnings* warnings) {
    ExercisePages pupil(tpl, worksheet, warnings);
    pupil.draw(c, pupil.count(),
               [&] { draw_variant_mark(c, worksheet.f_bold, v + 1, name_of(options.set, v)); });
    return {pupil.count(), pupil.random_before()};
}

// The teacher's pages of one variant: the key, and the solved copy of the pupil's `pupil_pages`
// after it when wanted.
int teacher_pages_of(const WorksheetOptions& options, int pupil_pages, const KeyLayout& key) {
    return key.pages + (wants_solved(options) ? pupil_pages : 0);
}

// Variant v's key, then its solved pages when wanted, from the worksheet planned again: the
// pupil's pages are taken as drawn with `random_before`, compact sheets placed anew alike.
void draw_teacher(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                  PreparedWorksheet& worksheet, std::vector<RandomSource> random_before, int v,
                  int first_number, int teacher_pages, FitWarnings* warnings) {
    const auto mark = [&] {
        draw_variant_mark(c, worksheet.f_bold, v + 1, name_of(options.set, v));
    };
    const KeyLayout key = key_of(tpl, options, worksheet);
    page_key(c, worksheet.f_reg, worksheet.f_bold, first_number, teacher_pages, key, warnings,
             mark);
    c.show_page();
    if (!wants_solved(options)) {
        return;
    }
    // What the pupil's pages reported was said with them.
    ExercisePages pupil(tpl, worksheet, nullptr);
    pupil.as_drawn(std::move(random_before), warnings);
    pupil.draw_solved(c, first_number + key.pages, teacher_pages, mark);
}

// Builds the parts in document order, with the empty pages that put each worksheet and the
// teacher's pages on an odd page when printing on both sides.
class PartsInOrder {
  public:
    explicit PartsInOrder(bool duplex) : duplex_(duplex) {}

    // The empty page before the next part, when one is needed.
    std::optional<SetPart> blank_before_next() {
        if (pages_to_odd(pages_, duplex_) == 0) {
            return std::nullopt;
        }
        return add({SetPart::Kind::blank, -1, pages_, 1, 1});
    }
    SetPart add(SetPart part) {
        part.first_page = pages_;
        pages_ += part.pages;
        return part;
    }
    int pages() const { return pages_; }

  private:
    bool duplex_;
    int pages_ = 0;
};

}  // namespace

const SetPart& ClassSetOutline::part_at(int page) const {
    for (const SetPart& part : parts) {
        if (page < part.first_page + part.pages) {
            return part;
        }
    }
    return parts.back();
}

ClassSetOutline outline_class_set(const Template& tpl, const WorksheetOptions& options,
                                  const FontSearch& fonts, std::stop_token stop) {
    check_class_set(options.set, options.seed);
    const int count = options.set.size();
    ClassSetOutline outline;
    PartsInOrder order(options.duplex);
    std::vector<int> teacher_sizes;
    for (int v = 0; v < count; ++v) {
        if (stop.stop_requested()) {
            throw GenerationStopped();
        }
        if (auto blank = order.blank_before_next()) {
            outline.parts.push_back(*blank);
        }
        PreparedWorksheet worksheet = prepare_variant(tpl, options, fonts, v);
        // Compact sheets are known once their exercises are placed; that draws nothing yet.
        const int pages = ExercisePages(tpl, worksheet, nullptr).count();
        outline.parts.push_back(order.add({SetPart::Kind::pupil, v, 0, pages, 1}));
        if (options.include_key) {
            teacher_sizes.push_back(teacher_pages_of(
                options, pages, key_of(tpl, options, worksheet)));
        }
    }
    if (options.include_key) {
        if (auto blank = order.blank_before_next()) {
            outline.parts.push_back(*blank);
        }
        for (int v = 0; v < count; ++v) {
            outline.parts.push_back(order.add(
                {SetPart::Kind::teacher, v, 0, teacher_sizes[v], outline.teacher_pages + 1}));
            outline.teacher_pages += teacher_sizes[v];
        }
    }
    outline.pages = order.pages();
    return outline;
}

void draw_set_part(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                   const FontSearch& fonts, const ClassSetOutline& outline, const SetPart& part,
                   FitWarnings* warnings) {
    if (part.kind == SetPart::Kind::blank) {
        c.show_page();
        return;
    }
    PreparedWorksheet worksheet = prepare_variant(tpl, options, fonts, part.variant);
    if (part.kind == SetPart::Kind::pupil) {
        draw_pupil(c, tpl, options, worksheet, part.variant, warnings);
        return;
    }
    // The solved copies shuffle as the pupil's pages did: those are drawn again, unkept, from a
    // worksheet of their own, for the teacher's pages take the variant as planned.
    std::vector<RandomSource> random_before;
    if (wants_solved(options) && !options.compact) {
        RecordedCanvas unkept;
        PreparedWorksheet drawn = prepare_variant(tpl, options, fonts, part.variant);
        random_before =
            draw_pupil(unkept, tpl, options, drawn, part.variant, nullptr).random_before;
    }
    draw_teacher(c, tpl, options, worksheet, std::move(random_before), part.variant,
                 part.first_number, outline.teacher_pages, warnings);
}

DrawnClassSet draw_class_set(PdfCanvas& c, const Template& tpl, const WorksheetOptions& options,
                             const FontSearch& fonts, const PartDrawn& part_drawn) {
    check_class_set(options.set, options.seed);
    const int count = options.set.size();
    PartsInOrder order(options.duplex);
    SetWarnings warnings(options.set);
    const auto blank_page = [&] {
        if (order.blank_before_next()) {
            c.show_page();
        }
    };
    const auto report = [&](const SetPart& part, FitWarnings& reported) {
        if (part_drawn) {
            part_drawn(part, reported);
        }
        warnings.add(part, reported);
    };
    // Kept from each pupil for the teacher's pages: small, unlike the plans, which hold the
    // template's texts and are made again.
    std::vector<std::vector<RandomSource>> random_before(count);
    std::vector<int> teacher_sizes;
    for (int v = 0; v < count; ++v) {
        blank_page();
        PreparedWorksheet worksheet = prepare_variant(tpl, options, fonts, v);
        FitWarnings reported;
        DrawnPupil pupil = draw_pupil(c, tpl, options, worksheet, v, &reported);
        report(order.add({SetPart::Kind::pupil, v, 0, pupil.pages, 1}), reported);
        if (wants_solved(options)) {
            random_before[v] = std::move(pupil.random_before);
        }
        if (options.include_key) {
            teacher_sizes.push_back(teacher_pages_of(
                options, pupil.pages, key_of(tpl, options, worksheet)));
        }
    }
    if (options.include_key) {
        blank_page();
        int teacher_pages = 0;
        for (const int size : teacher_sizes) {
            teacher_pages += size;
        }
        int first_number = 1;
        for (int v = 0; v < count; ++v) {
            PreparedWorksheet worksheet = prepare_variant(tpl, options, fonts, v);
            FitWarnings reported;
            draw_teacher(c, tpl, options, worksheet, std::move(random_before[v]), v, first_number,
                         teacher_pages, &reported);
            report(order.add({SetPart::Kind::teacher, v, 0, teacher_sizes[v], first_number}),
                   reported);
            first_number += teacher_sizes[v];
        }
    }
    c.save();
    return {order.pages(), warnings.lines()};
}

}  // namespace kvilo
