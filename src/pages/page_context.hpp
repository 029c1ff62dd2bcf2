#pragma once

#include <optional>
#include <string_view>

#include "generator/random_source.hpp"
#include "pages/canvas.hpp"
#include "pages/classroom.hpp"
#include "pages/text_fit.hpp"
#include "template/template.hpp"

namespace kvilo {

// The two registered font names every renderer draws with.
struct Fonts {
    std::string_view reg;
    std::string_view bold;
};

struct AnswerRooms;

// How a page is drawn besides its plan.
struct PageOptions {
    // The crossword's clue numbers in the first cells of their words, and in the clue list each
    // clue's direction and letter count.
    bool crossword_numbers = false;
    // A solved copy: the page says where its answers go here, and its header says it is one.
    AnswerRooms* answers = nullptr;
    // The classroom layout: room to write, and the tasks numbered once through the worksheet.
    std::optional<Classroom> classroom;
    // The template's own task headings, by the pool whose task each replaces; null for none.
    const Json* headings = nullptr;
};

// What every page of a worksheet is drawn with: the canvas, the fonts, the template's questions,
// the generation's one random source (the word-order and verb pages shuffle), where what does not
// fit even at 8 pt is reported, and the options.
struct PageContext {
    PdfCanvas& c;
    Fonts fonts;
    const Json& questions;
    RandomSource& rng;
    FitWarnings* warnings = nullptr;
    PageOptions options = {};

    AnswerRooms* answers() const { return options.answers; }
    const Classroom* classroom() const { return options.classroom ? &*options.classroom : nullptr; }

    // The instruction of the task that `pool` feeds: the template's heading for that pool when it
    // gives one, else `own`.
    std::string_view heading(std::string_view pool, std::string_view own) const;

    // The same context drawing on `canvas` with `random`.
    PageContext on(PdfCanvas& canvas, RandomSource& random) const {
        return {canvas, fonts, questions, random, warnings, options};
    }
};

// Where a page stands: the label of its level, its number and the document's page count.
struct PageAt {
    std::string_view level_label;
    int pn;
    int total;
};

// The template's `headings` member, or null when it has none.
const Json* headings_of(const Json& tpl);

// The instruction of the task that `pool` feeds: the text `headings` give for that pool when they
// give one, else `own`.
std::string_view task_heading(const Json* headings, std::string_view pool, std::string_view own);

}  // namespace kvilo
