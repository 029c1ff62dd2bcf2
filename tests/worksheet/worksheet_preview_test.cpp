// What the window shows of a class set, one part at a time: every page as the whole set draws it,
// however the pages are reached.

#include "worksheet/worksheet_preview.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>
#include <string>

#include "generator/errors.hpp"
#include "support/case_names.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;

struct SetCase {
    std::string name;
    // Passed unchanged to both the recording and the preview, so a page that differs comes from
    // previewing and not from the options.
    WorksheetOptions options;
};

class PreviewOfASet : public ::testing::TestWithParam<SetCase> {};

// The set recorded in one go is the reference. Each page is then previewed twice, once with the
// first preview's outline and once with a null one, and must equal the reference page both times.
TEST_P(PreviewOfASet, ShowsEveryPageAsTheWholeSetDrawsItKeepingOnePartAtATime) {
    const WorksheetOptions& options = GetParam().options;
    const RecordedWorksheet whole = record_worksheet(DEFAULT_TEMPLATE(), options);
    // Refers into `whole`, which has to outlive every comparison below.
    const auto& pages = whole.drawing.pages();
    const WorksheetPreview first = preview_worksheet(DEFAULT_TEMPLATE(), options, 0);
    ASSERT_EQ(first.pages, whole.pages);
    // Fatal on failure, since the next line dereferences the outline.
    ASSERT_TRUE(first.outline);
    EXPECT_EQ(first.outline->pages, whole.pages);

    std::size_t largest_part = 0;
    for (int page = 0; page < whole.pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        // Turned to from the preview shown, and laid out afresh: the same pages.
        for (const auto& outline : {first.outline, std::shared_ptr<const ClassSetOutline>()}) {
            const WorksheetPreview shown = preview_worksheet(
                DEFAULT_TEMPLATE(), options, page, FontSearch::from_environment(), {}, outline);
            // Has to hold before the indexing below: `page` counts through the whole set, while
            // `recorded` has just one part, starting at `first`. With `first` at 8, page 10 is
            // entry 2.
            ASSERT_TRUE(shown.holds(page));
            EXPECT_EQ(shown.pages, whole.pages);
            EXPECT_TRUE(shown.recorded.pages()[page - shown.first] == pages[page]);
            largest_part = std::max(largest_part, shown.recorded.pages().size());
        }
    }
    // Strictly under half the set, so a preview that recorded everything fails. Without a key this
    // takes three pupils or more: with 16 pages each, 32 < 48 passes for three, but 32 < 32 would
    // fail for two.
    EXPECT_LT(largest_part * 2, pages.size()) << "a part is one pupil's or one key's pages";
}

// Between them the cases cover named and numbered pupils, single and both levels, solved pages,
// and sets with and without a key.
INSTANTIATE_TEST_SUITE_P(
    Sets, PreviewOfASet,
    ::testing::Values(SetCase{"names_key_solved",
                              {.which_level = "1",
                               .seed = 5,
                               .solved = true,
                               .set = ClassSet{1, {"Иван Петров", "Мария", "Дара"}}}},
                      SetCase{"compact_duplex_solved_numbers",
                              {.which_level = "2",
                               .seed = -3,
                               .solved = true,
                               .crossword_numbers = true,
                               .set = ClassSet{3, {}},
                               .compact = true,
                               .duplex = true}},
                      SetCase{"both_levels_without_key",
                              {.include_key = false, .set = ClassSet{3, {}}, .duplex = true}}),
    testing::CaseName());

TEST(PreviewOfAWorksheet, RecordsItWholeAsTheSaveDrawsIt) {
    const WorksheetOptions options{.which_level = "both", .seed = 9, .solved = true};
    const RecordedWorksheet whole = record_worksheet(DEFAULT_TEMPLATE(), options);
    // The page asked for does not matter: a worksheet is one part.
    const WorksheetPreview shown = preview_worksheet(DEFAULT_TEMPLATE(), options, 20);
    // Both levels with the key take 17 pages, and the solved pages add 16.
    EXPECT_EQ(shown.pages, 33);
    EXPECT_EQ(shown.first, 0);
    EXPECT_FALSE(shown.outline);
    EXPECT_TRUE(shown.recorded.pages() == whole.drawing.pages());
}

TEST(PreviewOfASet, APagePastTheEndShowsTheFirstPupil) {
    const WorksheetOptions options{.which_level = "1", .set = ClassSet{2, {}}};
    const WorksheetPreview shown = preview_worksheet(DEFAULT_TEMPLATE(), options, 500);
    EXPECT_EQ(shown.first, 0);
    EXPECT_TRUE(shown.holds(0));
    // Eight level-1 pages for each of two pupils and 2 more make 18, so page 500 is far out of
    // range.
    EXPECT_EQ(shown.pages, 2 * 8 + 2);
}

TEST(PreviewOfASet, StopsWhenAsked) {
    std::stop_source stop;
    // Requested before the call, so the outcome does not depend on timing.
    stop.request_stop();
    for (const ClassSet& set : {ClassSet{}, ClassSet{30, {}}}) {
        EXPECT_THROW(preview_worksheet(DEFAULT_TEMPLATE(), {.set = set}, 0,
                                       FontSearch::from_environment(), stop.get_token()),
                     GenerationStopped)
            << set.size();
    }
}

}  // namespace
}  // namespace kvilo
