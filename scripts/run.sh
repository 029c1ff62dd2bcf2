#!/usr/bin/env bash
# Set-up, build, and the program's main job: the КВИЛО window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DKVILO_BUILD_TESTS=OFF -DKVILO_BUILD_BENCH=OFF
exec "${KVILO_BUILD_DIR:-$root/build}/src/app/kvilo" "$@"
