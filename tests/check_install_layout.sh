#!/usr/bin/env bash
# Checks that an installed КВИЛО holds what a Linux desktop expects, and nothing more:
#   check_install_layout.sh PREFIX       checks PREFIX (an install prefix, or a package's usr/)
#   check_install_layout.sh --build DIR  installs the build folder DIR into a temporary prefix
#                                        with `cmake --install` ($CMAKE, or cmake) and checks that
# Exits 77 (skipped) when every other check passed but desktop-file-validate is missing.
set -euo pipefail

if [ "${1:-}" = --build ]; then
  prefix=$(mktemp -d)
  trap 'rm -rf -- "$prefix"' EXIT
  "${CMAKE:-cmake}" --install "$2" --prefix "$prefix" >/dev/null
else
  prefix=$1
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

icon_sizes=(16 22 24 32 48 64 128 256)
man_pages=(share/man/man1/kvilo.1.gz share/man/man1/kvilo-cli.1.gz)
desktop_entry=share/applications/kvilo.desktop
expected=(bin/kvilo bin/kvilo-cli "$desktop_entry" share/icons/hicolor/scalable/apps/kvilo.svg
  "${man_pages[@]}" share/doc/kvilo/copyright share/doc/kvilo/changelog.gz)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/kvilo.png")
done

sorted_expected=$(printf '%s\n' "${expected[@]}" | sort)
present=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
while read -r path; do
  [ -z "$path" ] || fail "missing: $path"
done < <(comm -23 <(echo "$sorted_expected") <(echo "$present"))
while read -r path; do
  [ -z "$path" ] || fail "installed but not expected: $path"
done < <(comm -13 <(echo "$sorted_expected") <(echo "$present"))

for program in kvilo kvilo-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not an executable file"
done

# A PNG's width and height, from its IHDR chunk, as WxH.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*2^24 + $2*2^16 + $3*2^8 + $4 "x" $5*2^24 + $6*2^16 + $7*2^8 + $8 }'
}
for size in "${icon_sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kvilo.png
  [ ! -f "$icon" ] || [ "$(png_size "$icon")" = "${size}x${size}" ] ||
    fail "$icon is $(png_size "$icon") pixels, not ${size}x${size}"
done
svg=$prefix/share/icons/hicolor/scalable/apps/kvilo.svg
[ ! -f "$svg" ] || grep -q '<svg' "$svg" || fail "$svg is no SVG drawing"

# The menu entry starts a program of this install and shows the icon installed with it.
entry=$prefix/$desktop_entry
if [ -f "$entry" ]; then
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  if [ -z "$exec_program" ] || [ ! -x "$prefix/bin/$exec_program" ]; then
    fail "the menu entry starts \"$exec_program\", which is not in bin/"
  fi
  grep -qx 'Icon=kvilo' "$entry" || fail "the menu entry does not show the kvilo icon"
fi

for page in "${man_pages[@]}"; do
  [ -f "$prefix/$page" ] || continue
  if ! gzip -t "$prefix/$page"; then
    fail "$page is not gzip-compressed"
    continue
  fi
  text=$(gzip -dc "$prefix/$page")
  grep -q '^\.SH NAME' <<<"$text" || fail "$page has no NAME section"
  ! grep -q '@[A-Z_]*@' <<<"$text" || fail "$page holds a placeholder that was not filled in"
done

copyright=$prefix/share/doc/kvilo/copyright
[ ! -f "$copyright" ] ||
  { head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' &&
    grep -q '^License: Expat$' "$copyright"; } ||
  fail "$copyright is not a machine-readable copyright file under the Expat (MIT) licence"

[ "$failures" -eq 0 ] || exit 1

if ! command -v desktop-file-validate >/dev/null; then
  echo "SKIPPED: desktop-file-validate is missing (Debian package desktop-file-utils):" \
    "every file is in place but the menu entry was not validated"
  exit 77
fi
desktop-file-validate "$entry" || { echo "FAIL: $desktop_entry is not a valid desktop entry" >&2; exit 1; }
echo "install layout: ${#expected[@]} files in place under $prefix"
