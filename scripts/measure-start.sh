#!/usr/bin/env bash
# The window's start against the toolkit's own floor. On one virtual X server it starts, in turn,
# the program with KVILO_QUIT_AFTER_FIRST_PAINT and build/bench/kvilo_bare_window (an empty Qt
# Widgets window of the same size), RUNS times each, the one first every other round, and prints
# the median milliseconds from each start to its first painted frame and their ratio. Then it
# starts the program PREVIEW_RUNS times with the preview probe and prints the median time from
# the first paint to the first preview page on screen.
#
#   scripts/measure-start.sh [RUNS [PREVIEW_RUNS]]      (defaults: 15 and 5)
#
# Wall-clock times swing with the machine's load: compare only the figures of one run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVILO_BUILD_DIR:-$root/build}
runs=${1:-15}
preview_runs=${2:-5}
for program in "$build/src/app/kvilo" "$build/bench/kvilo_bare_window"; do
  [ -x "$program" ] || { echo "missing $program: build with -DKVILO_BUILD_BENCH=ON" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs inside xvfb-run: one display for every start.
cat >"$work/runs.sh" <<'EOF'
set -euo pipefail
build=$1 runs=$2 preview_runs=$3 work=$4
paint_ms() { sed -n 's/^first paint after \([0-9]*\) ms$/\1/p'; }
program() { KVILO_QUIT_AFTER_FIRST_PAINT=1 "$build/src/app/kvilo" 2>/dev/null | paint_ms >>"$work/program"; }
bare() { "$build/bench/kvilo_bare_window" 2>/dev/null | paint_ms >>"$work/bare"; }
for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 1 ]; then program; bare; else bare; program; fi
done
for _ in $(seq "$preview_runs"); do
  KVILO_PREVIEW_PROBE="$work/grab.png" "$build/src/app/kvilo" 2>/dev/null |
    awk '/^first paint after/ { paint = $4 }
         /^first preview page on screen after/ { print $7 - paint }' >>"$work/preview"
done
EOF
xvfb-run -a bash "$work/runs.sh" "$build" "$runs" "$preview_runs" "$work"

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
program=$(median "$work/program")
bare=$(median "$work/bare")
echo "first paint, КВИЛО:       median $program ms of $(wc -l <"$work/program") starts ($(sort -n "$work/program" | tr '\n' ' '))"
echo "first paint, bare window: median $bare ms of $(wc -l <"$work/bare") starts ($(sort -n "$work/bare" | tr '\n' ' '))"
awk -v p="$program" -v b="$bare" 'BEGIN { printf "КВИЛО / bare window: %.2f×\n", p / b }'
if [ "$preview_runs" -gt 0 ]; then
  echo "first preview page on screen after the first paint: median $(median "$work/preview") ms of" \
    "$(wc -l <"$work/preview") starts ($(sort -n "$work/preview" | tr '\n' ' '))"
fi
