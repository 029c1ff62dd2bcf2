#include <benchmark/benchmark.h>

#include "worksheet/allocator_tuning.hpp"

// Measures the program as it runs: with the allocator tuned the way its entry points tune it.
int main(int argc, char** argv) {
    kvilo::tune_allocator_for_pdf();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
