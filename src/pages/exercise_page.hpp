#pragma once

#include <string_view>

#include "generator/page_text.hpp"
#include "pages/geometry.hpp"
#include "pages/page_context.hpp"
#include "pages/text_fit.hpp"

namespace kvilo {

// Full-width content, such as ruled lines and frames, runs from margin to margin.
inline constexpr double CONTENT_W = PAGE_W - 2 * MARGIN;

// Colours that recur across the exercise pages.
inline constexpr Color HEADING_INK = rgb("#111827");  // also what text after a heading inherits
inline constexpr Color TEXT_INK = rgb("#0F172A");     // sentences and texts to read
inline constexpr Color ACCENT_TEAL = rgb("#0F766E");
inline constexpr Color ACCENT_BLUE = rgb("#2563EB");

// What an exercise page shows of itself in its frame: the subtitle in the header band and its
// first task heading, which the template's headings may replace by the pool that feeds the task.
struct ExercisePage {
    std::string_view subtitle;
    int task;
    std::string_view task_text;
    std::string_view pool;
};

// Draws the header band, the footer and the first task heading at FIRST_TASK_Y. Returns the
// reader of the page's values, which names the page by its subtitle and level in a message.
// On a solved copy, given the rooms of its answers, the band says "Решение: " before the
// subtitle, and the rooms take the page's name for their warnings. In the classroom layout the
// heading carries the running number of the page's first task.
PageContent open_exercise_page(const PageContext& ctx, const ExercisePage& page, const PageAt& at);

// Where the page's texts that do not fit are reported, named as the teacher finds the page:
// "Стр. 4 („Попълни думи в изречения“, Ниво 1 (по-лесно))".
FitReport page_report(const PageContext& ctx, const ExercisePage& page, const PageAt& at);

}  // namespace kvilo
