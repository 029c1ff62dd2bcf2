#!/usr/bin/env bash
# Set-up, build and every test: the command CI runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DKVILO_BUILD_TESTS=ON -DKVILO_BUILD_BENCH=ON
ctest --test-dir "${KVILO_BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)"
