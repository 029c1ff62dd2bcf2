// The memory a class set with solved pages takes, at 1, 10 and 60 variants, for the built-in
// template and for one grown to 400 entries a list (about 467 KB): each is made in a process of
// its own, so that no measure inherits another's peak, and its peak resident memory is read from
// the system as the process ends. The set's memory should stay within twice one variant's.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "support/template_fixtures.hpp"
#include "template/default_template.hpp"
#include "worksheet/build_pdf.hpp"

namespace {

using namespace kvilo;

void BM_ClassSetPeakMemory(benchmark::State& state) {
    const int variants = static_cast<int>(state.range(0));
    const auto entries = static_cast<std::size_t>(state.range(1));
    const Json tpl = entries == 0 ? DEFAULT_TEMPLATE() : testing::grown_template(entries);
    const WorksheetOptions options{.solved = true, .set = ClassSet{variants, {}}};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            std::uint64_t bytes = 0;
            write_pdf([&bytes](std::string_view piece) { bytes += piece.size(); }, tpl, options);
            _exit(bytes > 0 ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the class set could not be made");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    }
}
BENCHMARK(BM_ClassSetPeakMemory)
    ->ArgNames({"variants", "entries"})
    ->ArgsProduct({{1, 10, 60}, {0, 400}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
