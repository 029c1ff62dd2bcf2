#!/usr/bin/env bash
# The core's tests and the fuzz corpora, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer. The window is left out: it has tests of its own in the plain build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVILO_SANITIZED_BUILD_DIR:-$root/build-sanitized}
"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKVILO_SANITIZE=ON -DKVILO_BUILD_FUZZ=ON -DKVILO_BUILD_GUI=OFF -DKVILO_BUILD_BENCH=OFF \
  -DKVILO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
