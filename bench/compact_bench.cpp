#include <benchmark/benchmark.h>

#include <string>

#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace {

using namespace kvilo;

// The built-in worksheet, both levels with the key, seed 42, in memory: one exercise a page
// (compact:0) and "Пести хартия" (compact:1). The compact build lays out every exercise page on a
// recording first and draws it again on its sheet; it may cost at most a fifth more.
void BM_WorksheetOnPaper(benchmark::State& state) {
    const FontSearch fonts = FontSearch::from_environment();
    const WorksheetOptions options{.compact = state.range(0) == 1};
    int pages = 0;
    for (auto _ : state) {
        pages = render_pdf(DEFAULT_TEMPLATE(), options, fonts).pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WorksheetOnPaper)
    ->ArgName("compact")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The pages that "Пести хартия" prints for the built-in template, seed 42: both levels with the
// key (at most 10; 17 one exercise a page), level 1 alone without it (at most 5; 8), and a class
// of 25 at level 1 without keys (at most 125; 200). The "pages" counter is the measure.
void BM_CompactPages(benchmark::State& state) {
    struct Setting {
        const char* level;
        bool key;
        int pupils;
    };
    constexpr Setting SETTINGS[] = {{"both", true, 1}, {"1", false, 1}, {"1", false, 25}};
    const Setting& setting = SETTINGS[state.range(0)];
    const FontSearch fonts = FontSearch::from_environment();
    int pages = 0;
    for (auto _ : state) {
        pages = render_pdf(DEFAULT_TEMPLATE(),
                           {.which_level = setting.level,
                            .include_key = setting.key,
                            .set = ClassSet{setting.pupils, {}},
                            .compact = true},
                           fonts)
                    .pages;
    }
    state.counters["pages"] = pages;
    state.SetLabel(std::string("level ") + setting.level + (setting.key ? " with key" : "") +
                   ", pupils " + std::to_string(setting.pupils));
}
BENCHMARK(BM_CompactPages)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
