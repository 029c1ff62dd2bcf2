// Every built-in template makes whole worksheets: neighbouring seeds, each level alone and both
// together, one exercise a page and compact sheets, with no text that fails to fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/case_names.hpp"
#include "template/builtin_templates.hpp"
#include "worksheet/build_pdf.hpp"

namespace kvilo {
namespace {

constexpr std::int64_t FIRST_SEED = 1;
constexpr std::int64_t LAST_SEED = 20;

class BuiltinWorksheets : public ::testing::TestWithParam<BuiltinTemplate> {};

// Level 1 draws first whichever levels are chosen: "both" holds its worksheet as "1" does, and
// level 2 after it; "2" alone draws level 2 from the whole of its pools.
TEST_P(BuiltinWorksheets, GenerateAtEverySeedWithoutAWarning) {
    const Template tpl = GetParam().parsed();
    for (const char* which : {"both", "2"}) {
        for (const bool compact : {false, true}) {
            for (std::int64_t seed = FIRST_SEED; seed <= LAST_SEED; ++seed) {
                WorksheetOptions options{which, true, seed};
                options.compact = compact;
                const std::string at = std::string("level ") + which + ", seed " +
                                       std::to_string(seed) + (compact ? ", compact" : "");
                try {
                    const RecordedWorksheet worksheet = record_worksheet(tpl, options);
                    for (const std::string& warning : worksheet.warnings) {
                        ADD_FAILURE() << at << ": " << warning;
                    }
                } catch (const std::exception& e) {
                    ADD_FAILURE() << at << ": " << e.what();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BuiltinWorksheets,
                         ::testing::ValuesIn(builtin_templates().begin(),
                                             builtin_templates().end()),
                         testing::CaseName());

}  // namespace
}  // namespace kvilo
