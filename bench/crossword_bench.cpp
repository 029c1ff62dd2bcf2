#include <benchmark/benchmark.h>

#include <string>

#include "generator/true_crossword.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace {

using namespace kvilo;

// The numbered crossword's builder on the built-in pools (range 0: level 1 or 2), and on six long
// words with few letters in common, which cannot all cross and so spend the whole search.
void BM_TrueCrossword(benchmark::State& state) {
    const Json pairs =
        state.range(0) == 0
            ? Json::array({{"самолетът", "."},
                           {"прозорецът", "."},
                           {"пеперудата", "."},
                           {"гимнастик", "."},
                           {"шоколади", "."},
                           {"брашно", "."}})
            : DEFAULT_TEMPLATE()["level" + std::to_string(state.range(0))]["crossword"];
    const PageContent content("кръстословицата");
    std::size_t placed = 0;
    for (auto _ : state) {
        placed = build_true_crossword(pairs, content).crossword.placements.size();
    }
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_TrueCrossword)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The built-in worksheet, both levels with the key and its solved pages, seed 42, with the
// numbered crossword: the plan and each drawing of the crossword build it again.
void BM_WorksheetWithNumberedCrossword(benchmark::State& state) {
    const FontSearch fonts = FontSearch::from_environment();
    const WorksheetOptions options{.solved = true, .crossword_numbers = state.range(0) == 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(render_pdf(DEFAULT_TEMPLATE(), options, fonts).pages);
    }
}
BENCHMARK(BM_WorksheetWithNumberedCrossword)
    ->ArgName("numbers")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
