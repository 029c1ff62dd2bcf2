// What each print choice takes of a worksheet or a class set, checked against the pages as they
// are drawn: the pupils' pages, the key and solved pages, and the empty pages between them.

#include "worksheet/print_choice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/case_names.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

using testing::PrintTo;

enum class Drawn { pupil, teacher, empty };

// What a drawn page is, read from its texts alone: the key's header, a solved page's subtitle,
// or nothing at all.
Drawn drawn_as(const RecordedCanvas::Page& page) {
    bool any_text = false;
    for (const auto& op : page) {
        if (const auto* text = std::get_if<RecordedCanvas::Text>(&op)) {
            any_text = true;
            if (text->text == "Ключ (за учителя)" || text->text.starts_with("Решение")) {
                return Drawn::teacher;
            }
        }
    }
    return any_text ? Drawn::pupil : Drawn::empty;
}

struct ChoiceCase {
    std::string name;
    WorksheetOptions options;
};

class PrintChoiceOf : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PrintChoiceOf, TakesThePagesDrawnForThePupilsOrForTheTeacher) {
    const WorksheetOptions& options = GetParam().options;
    const RecordedWorksheet whole = record_worksheet(DEFAULT_TEMPLATE(), options);
    std::vector<Drawn> drawn;
    for (const auto& page : whole.drawing.pages()) {
        drawn.push_back(drawn_as(page));
    }
    std::vector<int> every, pupils, teacher;
    for (int page = 0; page < whole.pages; ++page) {
        every.push_back(page);
        const bool before_pupil = page + 1 < whole.pages && drawn[page + 1] == Drawn::pupil;
        if (drawn[page] == Drawn::pupil || (drawn[page] == Drawn::empty && before_pupil)) {
            pupils.push_back(page);
        }
        if (drawn[page] == Drawn::teacher) {
            teacher.push_back(page);
        }
    }
    ASSERT_FALSE(pupils.empty());

    const std::vector<SetPart> parts =
        document_parts(DEFAULT_TEMPLATE(), options, FontSearch::from_environment());
    EXPECT_EQ(pages_of_choice(parts, PrintChoice::all), every);
    EXPECT_EQ(pages_of_choice(parts, PrintChoice::pupils), pupils);
    EXPECT_EQ(pages_of_choice(parts, PrintChoice::teacher), teacher);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintChoiceOf,
    ::testing::Values(
        ChoiceCase{"worksheet_key_solved", {.which_level = "1", .solved = true}},
        ChoiceCase{"worksheet_without_key", {.which_level = "2", .include_key = false}},
        // Five compact sheets: the key moves to an odd page.
        ChoiceCase{"compact_duplex", {.which_level = "2", .compact = true, .duplex = true}},
        ChoiceCase{"compact_duplex_solved",
                   {.which_level = "both", .solved = true, .compact = true, .duplex = true}},
        // Each pupil's five sheets are followed by an empty page.
        ChoiceCase{"set_duplex_solved",
                   {.which_level = "2",
                    .seed = 7,
                    .solved = true,
                    .set = ClassSet{1, {"Иван Петров", "Мария", "Дара"}},
                    .compact = true,
                    .duplex = true}},
        ChoiceCase{"set_without_key",
                   {.which_level = "2",
                    .include_key = false,
                    .set = ClassSet{3, {}},
                    .compact = true,
                    .duplex = true}},
        ChoiceCase{"classroom_set",
                   {.which_level = "both", .set = ClassSet{2, {}}, .classroom = true}}),
    testing::CaseName());

}  // namespace
}  // namespace kvilo
