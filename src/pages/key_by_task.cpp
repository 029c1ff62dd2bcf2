/*
 * Turns a worksheet plan into the data of an answer key: levels, their numbered tasks and each
 * task's answers. For each page, key_by_task first finds or opens the level, then adds the page's
 * tasks, and only then fills in answers, from the page's own data for matching and word order and
 * from the plan's key answers. The title of a "pairs" task is a view into the plan's data, so the
 * plan must outlive the result.
 */
#include "pages/key_by_task.hpp"

#include <algorithm>

#include "generator/page_text.hpp"
#include "pages/answer_rooms.hpp"
#include "pages/classroom.hpp"
#include "pages/page_context.hpp"
#include "pages/task_texts.hpp"
#include "pages/text_pieces.hpp"

namespace kvilo {

namespace {

constexpr std::string_view ARROW = " → ";

std::vector<std::string> match_answers(const PlannedPage& page, const Json& questions) {
    const PageContent content(MATCH_SUBTITLE, page.lvl_label);
    const auto shown = content.texts(questions, "questions", "въпрос");
    const auto words = content.item_texts(page.data, "match_pool", 0, "дума");
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Json& item = page.data.at(i);
        // Skipping leaves i in step: words[i] has to belong to item i of the page's data, so items
        // are passed over here and not removed beforehand.
        if (item.size() < 2 || !item[1].is_string())
            continue;
        const std::string_view question = question_of_tag(item[1].get_ref<const std::string&>());
        if (std::find(shown.begin(), shown.end(), question) != shown.end())
            answers.push_back(words[i] + std::string(ARROW) + std::string(question));
    }
    return answers;
}

std::vector<std::string> order_answers(const PlannedPage& page) {
    const PageContent content(ORDER_SUBTITLE, page.lvl_label);
    std::vector<std::string> answers;
    for (const auto& sentence : content.texts(page.data, "order_sentences", "изречение")) {
        // The size is read before the new answer goes in, so the first sentence gets "1) ".
        answers.push_back(std::to_string(answers.size() + 1) + ") " +
                          sentence_in_order(sentence_parts(sentence)));
    }
    return answers;
}

// The instruction of task `task` of `page` as the pupil's page gives it.
std::string_view task_title(const PlannedPage& page, const PageTask& task, const Json* headings) {
    if (page.typ == "pairs") {
        // A pairs page brings its own instruction; a heading that is not a string gives an empty
        // title.
        const Json& heading = member_or_null(page.data, "heading");
        return heading.is_string() ? std::string_view(heading.get_ref<const std::string&>()) : "";
    }
    return task_heading(headings, task.pool, task.text);
}

}  // namespace

std::vector<KeyLevel> key_by_task(const WorksheetPlan& plan, const Json& questions,
                                  const Json* headings) {
    std::vector<KeyLevel> levels;
    const auto first_tasks = first_task_numbers(plan);
    for (std::size_t p = 0; p < plan.pages.size(); ++p) {
        const PlannedPage& page = plan.pages[p];
        // Only the last level is compared, so a level comes out once only if its pages stand
        // together: labels A, B, A would give three levels. A page without tasks still opens its
        // level.
        if (levels.empty() || levels.back().label != page.lvl_label)
            levels.push_back({page.lvl_label, {}});
        const auto& titles = tasks_of(page.typ);
        if (titles.empty())
            continue;
        // The level may hold tasks of earlier pages: after three of them, this page's first task
        // is at index 3.
        const std::size_t first = levels.back().tasks.size();
        for (std::size_t t = 0; t < titles.size(); ++t) {
            levels.back().tasks.push_back(
                {first_tasks[p] + static_cast<int>(t), task_title(page, titles[t], headings), {}});
        }
        // Taken only after the page's tasks are all in, because push_back can move the vector's
        // elements and leave the pointer dangling.
        auto* tasks = &levels.back().tasks[first];
        if (page.typ == "match")
            tasks[0].answers = match_answers(page, questions);
        else if (page.typ == "order")
            tasks[0].answers = order_answers(page);
        for (const auto& answer : plan.key_answers) {
            // Answers keep the plan's order within their task; one numbered past the page's last
            // task is passed over, as `tasks` has no entry for it.
            if (answer.page == p && answer.task < static_cast<int>(titles.size()))
                tasks[answer.task].answers.push_back(answer.text);
        }
        // The template lists no verbs of the copy text: the key says so under the underline task.
        if (page.typ == "verb_copy")
            tasks[1].answers.push_back(std::string(NO_ANSWERS_NOTE));
        // The choice task's verbs go with its numbered sentences.
        if (page.typ == "verb_mix") {
            // Numbered after the loop above has added them, so each number is the verb's final
            // position.
            auto& verbs = tasks[0].answers;
            for (std::size_t i = 0; i < verbs.size(); ++i)
                verbs[i] = std::to_string(i + 1) + ") " + verbs[i];
        }
    }
    return levels;
}

}  // namespace kvilo
