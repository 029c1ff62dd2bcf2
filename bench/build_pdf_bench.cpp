#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "worksheet/build_pdf.hpp"
#include "pages/cairo_canvas.hpp"
#include "template/default_template.hpp"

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
        auto worksheet = prepare_worksheet(DEFAULT_TEMPLATE(), "both", true, 42, fonts);
        CairoPdfCanvas canvas([&size](std::string_view bytes) { size = bytes.size(); });
        draw_worksheet(canvas, DEFAULT_TEMPLATE(), worksheet, true);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BuildPdfInMemory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
