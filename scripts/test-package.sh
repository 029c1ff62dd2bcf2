#!/usr/bin/env bash
# The Debian package as a user meets it: builds it (scripts/package.sh, extra arguments go to its
# CMake configure step), checks it with lintian and its contents, installs it with apt, makes a
# worksheet with the installed kvilo-cli in an empty folder, starts the installed window on a
# virtual X server, then purges the package and checks that nothing of it is left.
# Needs root or sudo, and apt with access to the package's dependencies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

expected_pages=17
# A worksheet's two fonts, as pdffonts names them after the subset tag.
expected_fonts=(DejaVuSans DejaVuSans-Bold)

step() { echo "== $*"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$root/scripts/package.sh" "$@"
debs=("$root"/kvilo_*.deb)
deb=${debs[0]}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

step "lintian $deb"
lintian --fail-on error "$deb"

step "package contents"
dpkg-deb -x "$deb" "$work/unpacked"
"$root/tests/check_install_layout.sh" "$work/unpacked/usr"

step "apt-get install"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get install -y -q --reinstall "$deb"
dpkg-query -L kvilo >"$work/files"

step "installed kvilo-cli generate"
mkdir "$work/out"
(cd "$work/out" && /usr/bin/kvilo-cli generate -o worksheet.pdf)
pdf=$work/out/worksheet.pdf
[ "$(ls -A "$work/out")" = worksheet.pdf ] ||
  fail "the folder should hold only worksheet.pdf, it holds: $(ls -A "$work/out")"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" = "$expected_pages" ] || fail "the worksheet has $pages pages, not $expected_pages"
# pdffonts prints a table whose dashed second line gives the columns; the 4th says "emb".
fonts=$(pdffonts "$pdf" | awk '
  NR == 2 { at = 1; for (i = 1; i <= NF; i++) { start[i] = at; at += length($i) + 1 } }
  NR > 2 { name = $1; sub(/^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]\+/, "", name); print name, substr($0, start[4], 3) }')
[ -n "$fonts" ] || fail "the worksheet names no font"
not_embedded=$(awk '$2 != "yes" { print $1 }' <<<"$fonts")
[ -z "$not_embedded" ] || fail "fonts not embedded: $not_embedded"
for font in "${expected_fonts[@]}"; do
  awk -v f="$font" '$1 == f { found = 1 } END { exit !found }' <<<"$fonts" ||
    fail "the worksheet does not use $font (it has: $(awk '{ print $1 }' <<<"$fonts" | sort -u | xargs))"
done

if command -v xvfb-run >/dev/null; then
  step "installed window"
  KVILO_QUIT_AFTER_FIRST_PAINT=1 timeout 60 xvfb-run -a /usr/bin/kvilo ||
    fail "the installed window did not start, paint and quit"
else
  echo "SKIPPED: the installed window (xvfb-run is missing, Debian package xvfb)"
fi

step "apt-get remove --purge"
"${as_root[@]}" apt-get remove --purge -y -q kvilo
status=$(dpkg-query -W -f='${db:Status-Status}' kvilo 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "kvilo is still known to dpkg as $status"
# Files must be gone; a folder may stay only when it is not empty or another package has it.
left=()
while read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    if [ -z "$(ls -A "$path")" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
      left+=("$path/")
    fi
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+=("$path")
  fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left after purging: ${left[*]}"
echo "package: installed, generated $pages pages with embedded ${expected_fonts[*]}, purged without leftovers"
