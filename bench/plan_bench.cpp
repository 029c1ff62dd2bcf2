#include <benchmark/benchmark.h>

#include "generator/picker.hpp"
#include "generator/plan.hpp"
#include "generator/random_source.hpp"
#include "template/default_template.hpp"

namespace {

// Planning both levels of the built-in template, as one generation does it.
void BM_PlanBothLevels(benchmark::State& state) {
    const auto& tpl = kvilo::DEFAULT_TEMPLATE();
    std::int64_t seed = 0;
    for (auto _ : state) {
        kvilo::RandomSource rng(seed++);
        kvilo::NoRepeatPicker picker;
        auto plan = kvilo::plan_worksheet(tpl, "both", picker, rng);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanBothLevels)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
