#!/usr/bin/env bash
# Fuzzes one target of fuzz/ for a while, with its corpus, its dictionary where it has one, and
# inputs as long as the program's own limits: a class list of 64 KB, text to draw as long.
#   scripts/fuzz.sh fuzz_class_list [SECONDS]
# Builds build-sanitized/ first (scripts/test-sanitized.sh) when the target is not there. New
# inputs that add coverage go to a scratch corpus in /tmp, never into fuzz/corpus/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVILO_SANITIZED_BUILD_DIR:-$root/build-sanitized}
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
[ -x "$build/fuzz/$target" ] || "$root/scripts/test-sanitized.sh"

args=(-max_total_time="$seconds")
case $target in
  fuzz_class_list | fuzz_pdf_text) args+=(-max_len=65536) ;;
  fuzz_template) args+=(-dict="$root/fuzz/template.dict") ;;
esac
scratch=$(mktemp -d /tmp/kvilo-corpus.XXXXXX)
echo "new inputs in $scratch"
"$build/fuzz/$target" "${args[@]}" "$scratch" "$root/fuzz/corpus/${target#fuzz_}"
