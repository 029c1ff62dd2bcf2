#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace {

using namespace kvilo;

// The built-in worksheet, both levels with the key, as the program writes it to a file.
void BM_BuildPdfToFile(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "kvilo_bench.pdf";
    const FontSearch fonts = FontSearch::from_environment();
    for (auto _ : state) {
        benchmark::DoNotOptimize(build_pdf(out, DEFAULT_TEMPLATE(), "both", true, 42, fonts));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
    std::filesystem::remove(out);
}
BENCHMARK(BM_BuildPdfToFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The same document made in memory, without the file.
void BM_BuildPdfInMemory(benchmark::State& state) {
    const FontSearch fonts = FontSearch::from_environment();
    std::size_t size = 0;
    for (auto _ : state) {
        size = render_pdf(DEFAULT_TEMPLATE(), "both", true, 42, fonts).bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BuildPdfInMemory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// A class set of 30 pupils, both levels, with their keys: one document, one subset per font.
void BM_ClassSetOf30InMemory(benchmark::State& state) {
    const FontSearch fonts = FontSearch::from_environment();
    std::size_t size = 0;
    for (auto _ : state) {
        size = render_pdf(DEFAULT_TEMPLATE(), "both", true, 42, ClassSet{30, {}}, {}, fonts)
                   .bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ClassSetOf30InMemory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
