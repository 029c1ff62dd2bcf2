#!/usr/bin/env bash
# КВИЛО's Windows installer, made on Debian: cross-builds kvilo.exe and kvilo-cli.exe with MinGW-w64
# against Qt 6 (Widgets and Print Support from Debian's qt6-base source, with Debian's own Qt as the
# build tools) and the libraries scripts/test-windows.sh uses, all cached (scripts/windows/common.sh);
# makes kvilo-<version>-setup.exe with CPack's NSIS generator and puts it into the repository's root
# folder; then tries it under Wine on a virtual display: a silent install, kvilo-cli.exe from the
# installed folder, kvilo.exe painting its window (a grab is kept as build-windows/package/window.png),
# and a silent uninstall that leaves nothing behind.
#
# Qt's build takes about half an hour on two cores the first time, which is why this is not part of
# .ci/run. Needs root or sudo for apt. The build goes to build-windows/package/ (or
# $KVILO_WINDOWS_PACKAGE_DIR).
set -euo pipefail
source "$(dirname "$0")/windows/common.sh"
build=${KVILO_WINDOWS_PACKAGE_DIR:-$root/build-windows/package}
version=$(sed -nE 's/^project\(kvilo VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
installer=kvilo-$version-setup.exe

"$root/scripts/setup.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  wine wine64 dpkg-dev googletest nlohmann-json3-dev qt6-base-dev qt6-base-dev-tools \
  qt6-translations-l10n nsis qpdf xvfb x11-utils imagemagick
enable_deb_src
core_deps
add_dep qt6-base qt6-base
qt_prefix=${windows_prefixes[-1]}

step "cross-build for Windows in $build"
prefix_list=$(IFS=';' && echo "${windows_prefixes[*]}")
pkg_config_dirs=$(printf '%s/lib/pkgconfig:' "${windows_prefixes[@]}")
PKG_CONFIG_LIBDIR=${pkg_config_dirs%:} PKG_CONFIG_PATH='' \
  cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DKVILO_WINDOWS_PREFIXES="$prefix_list" -DCMAKE_BUILD_TYPE=Release \
  -DKVILO_BUILD_GUI=ON -DKVILO_BUILD_BENCH=OFF -DKVILO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"

step "$installer"
rm -f "$build/$installer"
(cd "$build" && cpack >/dev/null)
cp "$build/$installer" "$root/"
echo "   $installer: $(($(stat -c %s "$root/$installer") / 1024)) KB (Qt from $qt_prefix)"

step "the installer under Wine"
setup_wine "$build"
# A virtual display of its own; its number is the one Xvfb reports.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; rm -rf -- "$work" "$display_file"' EXIT
for _ in $(seq 50); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
export DISPLAY=:$(cat "$display_file")

installed=$WINEPREFIX/drive_c/Program\ Files/КВИЛО
# The Start-menu entry: all users' menu when the installer runs as an administrator, as under Wine.
menu_entries() { find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name 'КВИЛО*'; }
rm -rf -- "$installed"
menu_entries | xargs -r -d '\n' rm -rf --
start=$SECONDS
wine "$build/$installer" /S </dev/null
wineserver -w
for file in bin/kvilo.exe bin/kvilo-cli.exe bin/Qt6Widgets.dll bin/platforms/qwindows.dll \
  bin/translations/qtbase_bg.qm Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "the installer put no $file into $installed"
done
menu_entries | grep -q '/КВИЛО/КВИЛО\.lnk$' ||
  fail "the installer made no Start-menu entry КВИЛО (there: $(menu_entries))"
echo "   installed silently in $((SECONDS - start)) s"

(cd "$work" && wine "$installed/bin/kvilo-cli.exe" generate -o "лист 1.pdf" </dev/null >/dev/null) ||
  fail "the installed kvilo-cli.exe did not make a worksheet"
qpdf --check "$work/лист 1.pdf" >/dev/null || fail "qpdf --check finds faults in the installed kvilo-cli.exe's worksheet"
echo "   the installed kvilo-cli.exe made a worksheet clean for qpdf"

wine "$installed/bin/kvilo.exe" </dev/null >"$work/kvilo.log" 2>&1 &
# The window's title line in the display's tree (xdotool's own search misses Cyrillic names).
title=
for _ in $(seq 120); do
  title=$(xwininfo -root -tree | grep -F '"КВИЛО (2. клас)' | grep -v ' 1x1+' | head -n 1 || true)
  [ -n "$title" ] && break
  sleep 0.5
done
[ -n "$title" ] || fail "kvilo.exe showed no window: $(cat "$work/kvilo.log")"
# Time to draw the preview of the built-in worksheet.
sleep 5
import -window root "$build/window.png"
echo "   kvilo.exe shows $(grep -o '"[^"]*"' <<<"$title" | head -n 1); its grab: $build/window.png"
wineserver -k
wineserver -w

wine "$installed/Uninstall.exe" /S </dev/null
wineserver -w
# The uninstaller runs a copy of itself from the temporary folder and returns at once.
for _ in $(seq 60); do
  [ ! -e "$installed" ] && [ -z "$(menu_entries)" ] && break
  sleep 0.5
done
[ ! -e "$installed" ] || fail "the uninstaller left $(find "$installed" | head -n 20)"
[ -z "$(menu_entries)" ] || fail "the uninstaller left $(menu_entries)"
echo "windows: $installer installs, runs both programs and uninstalls under Wine"
