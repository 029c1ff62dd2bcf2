#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/plan.hpp"
#include "template/template.hpp"

namespace kvilo {

// The classroom layout's key, as data the key page lays out: each level once, its tasks under the
// numbers and instructions the pupil's pages give them, each task's answers in the pupil's order.

struct KeyTask {
    int number;
    std::string_view title;
    std::vector<std::string> answers;
};

struct KeyLevel {
    std::string label;
    std::vector<KeyTask> tasks;
};

// The plan's key answers under their tasks, and the answers no key line gives: each matching word
// with the question it answers ("река → Какво е това?"; a word whose tag names no question of the
// template has none), each word-order sentence whole ("1) Мая рисува цвете в тетрадката.").
// Each task's instruction is the pupil's page's, the template's `headings` (null for none) taken
// in.
std::vector<KeyLevel> key_by_task(const WorksheetPlan& plan, const Json& questions,
                                  const Json* headings);

}  // namespace kvilo
