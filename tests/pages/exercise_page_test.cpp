/*
 * Opens an exercise page on a recording canvas and checks the frame, the ink left for the content,
 * the reader it returns for the page's data and the choice of heading.
 */
#include "pages/exercise_page.hpp"

#include <gtest/gtest.h>

#include "support/page_checks.hpp"
#include "support/test_context.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

TEST(OpenExercisePage, DrawsTheFrameAndTheFirstHeading) {
    RecordingCanvas c;
    open_exercise_page(test_context(c), {"Подзаглавие", 3, "Направи нещо.", "crossword"},
                       {LEVEL, 3, 9});
    expect_page_frame(c, {"Подзаглавие", 3, "Направи нещо."}, 3, 9);
    // The frame and the heading account for all the text, so opening a page must add nothing else.
    ASSERT_EQ(c.texts.size(), 6u);
    EXPECT_EQ(c.state.fill, TASK_INK);
}

TEST(OpenExercisePage, ItsContentNamesThePageAndLevel) {
    RecordingCanvas c;
    // The returned reader carries the subtitle, so a value refused later still names its page.
    const auto content = open_exercise_page(
        test_context(c), {"Подзаглавие", 3, "Направи нещо.", "crossword"}, {LEVEL, 3, 9});
    EXPECT_EQ(failure_of([&] { content.text(1, "дума 2"); }),
              fault_on("Подзаглавие") + "дума 2 трябва да е текст.");
}

// The template's headings replace the instruction of the task their pool feeds, on its own page
// only; the band keeps the page's subtitle.
TEST(OpenExercisePage, TakesTheTemplatesHeadingForItsPool) {
    const Json headings = {{"crossword", "Реши кръстословицата за животните."},
                           {"syllables", "Раздели на срички."}};
    PageOptions options;
    // The options keep a pointer, so headings has to outlive the calls below.
    options.headings = &headings;
    // match_pool has no entry in headings and therefore keeps the page's own instruction.
    const struct {
        std::string_view pool;
        std::string_view shown;
    } cases[] = {{"crossword", "Реши кръстословицата за животните."},
                 {"match_pool", "Направи нещо."}};
    for (const auto& k : cases) {
        RecordingCanvas c;
        open_exercise_page(test_context(c, nullptr, options),
                           {"Подзаглавие", 3, "Направи нещо.", k.pool}, {LEVEL, 3, 9});
        expect_page_frame(c, {"Подзаглавие", 3, std::string(k.shown)}, 3, 9);
    }
}

}  // namespace
}  // namespace kvilo
