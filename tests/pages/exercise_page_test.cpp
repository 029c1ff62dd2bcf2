#include "pages/exercise_page.hpp"

#include <gtest/gtest.h>

#include "support/page_checks.hpp"

namespace kvilo {
namespace {

using namespace kvilo::testing;

TEST(OpenExercisePage, DrawsTheFrameAndTheFirstHeading) {
    RecordingCanvas c;
    open_exercise_page(c, "BG", "BG-B", {"Подзаглавие", 3, "Направи нещо."}, LEVEL, 3, 9);
    expect_page_frame(c, {"Подзаглавие", 3, "Направи нещо."}, 3, 9);
    ASSERT_EQ(c.texts.size(), 6u);
    EXPECT_EQ(c.state.fill, TASK_INK);
}

TEST(OpenExercisePage, ItsContentNamesThePageAndLevel) {
    RecordingCanvas c;
    const auto content =
        open_exercise_page(c, "BG", "BG-B", {"Подзаглавие", 3, "Направи нещо."}, LEVEL, 3, 9);
    EXPECT_EQ(failure_of([&] { content.text(1, "дума 2"); }),
              fault_on("Подзаглавие") + "дума 2 трябва да е текст.");
}

}  // namespace
}  // namespace kvilo
