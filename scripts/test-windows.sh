#!/usr/bin/env bash
# КВИЛО for Windows, built and tested on Debian: cross-builds the core, kvilo-cli and the tests that
# build for Windows with MinGW-w64 (cmake/mingw-w64.cmake), against HarfBuzz, ICU, libdeflate and
# GoogleTest built from Debian's source packages (cached, see scripts/windows/common.sh); runs the
# tests with ctest under Wine; then makes worksheets with kvilo-cli.exe under Wine and with the
# Linux kvilo-cli for a table of settings and requires them byte for byte the same and clean for
# `qpdf --check`. Wine sees no Linux disk then, so no Debian font: as on a real PC, kvilo-cli.exe
# has only the DejaVu beside it, which the installer ships. Needs root or sudo for apt. The build goes to build-windows/cli/ (or
# $KVILO_WINDOWS_BUILD_DIR); the Linux kvilo-cli is taken from build/ (or $KVILO_BUILD_DIR).
set -euo pipefail
source "$(dirname "$0")/windows/common.sh"
build=${KVILO_WINDOWS_BUILD_DIR:-$root/build-windows/cli}
linux_build=${KVILO_BUILD_DIR:-$root/build}

# Worksheet settings compared between the two builds (see same_worksheets_as_linux). Files named
# in Cyrillic with spaces, the output and the class list beside it, must reach Windows under the
# same names.
settings=(
  ""
  "-l 1 -s 7"
  "-l 2 -s 123 --no-key"
  "--variants 3 -s 5"
  "-l 1 --no-key -s -9"
  "--solved --crossword-numbers -s 11"
  "-l 2 --compact --duplex --variants 2 -s 3"
  "-o|работен лист за 2 клас.pdf|-s|2026"
  "--names|$windows_class_list|-l|2|-o|клас 2 б.pdf"
)

"$root/scripts/setup.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  wine wine64 dpkg-dev googletest nlohmann-json3-dev qpdf
enable_deb_src
core_deps

step "Linux kvilo-cli"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$linux_build" -G Ninja -DKVILO_BUILD_TESTS=OFF -DKVILO_BUILD_BENCH=OFF \
    -DKVILO_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$linux_build" --target kvilo-cli
linux_cli=$linux_build/src/kvilo-cli

setup_wine "$build"
work=$(mktemp -d)
trap 'show_linux_disk; wineserver -k 2>/dev/null || true; rm -rf -- "$work"' EXIT
keep_wine_up
step "cross-build for Windows in $build"
prefix_list=$(IFS=';' && echo "${windows_prefixes[*]}")
pkg_config_dirs=$(printf '%s/lib/pkgconfig:' "${windows_prefixes[@]}")
# -static: kvilo-cli.exe and the tests need no DLL beyond Windows' own.
PKG_CONFIG_LIBDIR=${pkg_config_dirs%:} PKG_CONFIG_PATH='' \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DKVILO_WINDOWS_PREFIXES="$prefix_list" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXE_LINKER_FLAGS=-static -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
  -DKVILO_BUILD_GUI=OFF -DKVILO_BUILD_BENCH=OFF -DKVILO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
windows_cli=$build/src/kvilo-cli.exe

step "tests under Wine"
# A test program that Wine fails to start gets one more try; a test that fails twice fails the run.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 </dev/null

step "kvilo-cli.exe under Wine, with Linux's disk and fonts hidden, against the Linux kvilo-cli"
expect_no_fonts_but_ours "$windows_cli" "$work"
hide_linux_disk "$work" "$(dirname "$windows_cli")"
compared=0
for setting in "${settings[@]}"; do
  same_worksheets_as_linux "$windows_cli" "$linux_cli" "$work" "$setting"
done

# Informational: one worksheet's time under Wine against the native program.
cd "$work/linux"
start=$(date +%s%N)
"$linux_cli" generate -o timing.pdf >/dev/null
native_ms=$((($(date +%s%N) - start) / 1000000))
cd "$work/windows"
start=$(date +%s%N)
wine "$windows_cli" generate -o timing.pdf </dev/null >/dev/null
wine_ms=$((($(date +%s%N) - start) / 1000000))
show_linux_disk
echo "kvilo-cli generate: ${native_ms} ms native, ${wine_ms} ms under Wine"
echo "windows: $compared worksheets byte-identical to Linux's and clean for qpdf"
