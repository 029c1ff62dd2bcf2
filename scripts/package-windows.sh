#!/usr/bin/env bash
# КВИЛО's Windows packages, made on Debian: cross-builds kvilo.exe and kvilo-cli.exe with MinGW-w64
# against Qt 6 (Widgets and Print Support from Debian's qt6-base source, with Debian's own Qt as the
# build tools) and the libraries scripts/test-windows.sh uses, all cached (scripts/windows/common.sh);
# makes kvilo-<version>-setup.exe and the portable kvilo-<version>-windows.zip with CPack and puts
# them into the repository's root folder; then tries them under Wine on a virtual display, as a
# teacher without administrator rights and without Debian's fonts would meet them: a silent install
# "Само за мен" (/CurrentUser: the files under the user's own folder, the uninstall entry under
# HKCU, nothing in Program Files); worksheets from the installed kvilo-cli.exe and from the unzipped
# one, byte for byte the same as the Linux kvilo-cli's with Linux's disk hidden from Wine;
# kvilo.exe painting its window and opening its first save dialog in Documents (grabs kept in
# build-windows/package/: window.png, save-dialog.png); and a silent uninstall that leaves no file,
# shortcut or registry key behind. With KVILO_INSTALLER_GRABS=folder it first goes through the
# installer's pages by hand, "Само за мен", and keeps a grab of each there.
#
# Qt's build takes about half an hour on two cores the first time, which is why this is not part of
# .ci/run. Needs root or sudo for apt. The build goes to build-windows/package/ (or
# $KVILO_WINDOWS_PACKAGE_DIR); the Linux kvilo-cli is taken from build/ (or $KVILO_BUILD_DIR).
set -euo pipefail
source "$(dirname "$0")/windows/common.sh"
build=${KVILO_WINDOWS_PACKAGE_DIR:-$root/build-windows/package}
version=$(sed -nE 's/^project\(kvilo VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
installer=kvilo-$version-setup.exe
portable=kvilo-$version-windows
linux_build=${KVILO_BUILD_DIR:-$root/build}
linux_cli=$linux_build/src/kvilo-cli
# Worksheets compared with Linux's (see same_worksheets_as_linux): a Cyrillic output name and a
# class list among them.
settings=(
  "-l 2 -s 123"
  "-o|работен лист за 2 клас.pdf|-s|2026"
  "--names|$windows_class_list|-l|1|-o|клас 2 б.pdf"
)

"$root/scripts/setup.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  wine wine64 dpkg-dev googletest nlohmann-json3-dev qt6-base-dev qt6-base-dev-tools \
  qt6-translations-l10n nsis qpdf xvfb x11-utils xdotool imagemagick unzip fonts-dejavu-core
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

step "$installer and $portable.zip"
rm -f "$build/$installer" "$build/$portable.zip"
# The installer and the zip each strip their own copy of the programs; the strip stamps the time
# into each copy's header unless told the time, so both take the last commit's.
(cd "$build" && SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct) cpack >/dev/null)
cp "$build/$installer" "$build/$portable.zip" "$root/"
echo "   $installer: $(($(stat -c %s "$root/$installer") / 1024)) KB," \
  "$portable.zip: $(($(stat -c %s "$root/$portable.zip") / 1024)) KB (Qt from $qt_prefix)"
[ -x "$linux_cli" ] || fail "no Linux kvilo-cli in $linux_build to compare with (scripts/build.sh)"


step "the packages under Wine, as a teacher without administrator rights meets them"
# A Wine prefix new each run: a PC the program has never been on.
rm -rf -- "$build/wine"
setup_wine "$build"
# Wine links the user's Desktop, Documents and the like to this machine's home folder; a PC has
# folders of its own there, and the desktop shortcut must not land in our home.
find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l -print0 |
  while IFS= read -r -d '' link; do
    rm -- "$link"
    mkdir -- "$link"
  done
# A virtual display of its own; its number is the one Xvfb reports.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
work=$(mktemp -d)
trap 'show_linux_disk; wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true
      rm -rf -- "$work" "$display_file"' EXIT
for _ in $(seq 50); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
export DISPLAY=:$(cat "$display_file")

program_files=$WINEPREFIX/drive_c/Program\ Files/КВИЛО
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\kvilo'
# Whether the uninstall entry is under $1 (HKCU or HKLM).
has_uninstall_entry() { wine reg query "$1\\$uninstall_key" </dev/null >/dev/null 2>&1; }
# The installed folders, shortcuts and keys a PC may hold of КВИЛО, one a line.
traces() {
  find "$WINEPREFIX/drive_c" \( -name 'КВИЛО' -o -name '*КВИЛО*.lnk' \) -print
  has_uninstall_entry HKCU && echo "HKCU\\$uninstall_key"
  has_uninstall_entry HKLM && echo "HKLM\\$uninstall_key"
  return 0
}
# The title line of the first top window whose name holds $1, waited for up to a minute.
window_named() {
  local line
  for _ in $(seq 120); do
    line=$(xwininfo -root -tree | grep -F "\"$1" | grep -v ' 1x1+' | head -n 1 || true)
    [ -n "$line" ] && echo "$line" && return 0
    sleep 0.5
  done
  return 1
}
uninstall_per_user() {
  local uninstaller
  uninstaller=$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/КВИЛО/Uninstall.exe' | head -n 1)
  [ -n "$uninstaller" ] || fail "no uninstaller in the user's programs folder"
  wine "$uninstaller" /S /CurrentUser </dev/null
  wineserver -w
  # The uninstaller runs a copy of itself from the temporary folder and returns at once.
  for _ in $(seq 60); do
    [ -z "$(traces)" ] && return 0
    sleep 0.5
  done
  fail "the uninstaller left $(traces)"
}
[ -z "$(traces)" ] || fail "a new Wine prefix holds КВИЛО already: $(traces)"

if [ -n "${KVILO_INSTALLER_GRABS:-}" ]; then
  step "the installer's pages by hand, \"Само за мен\" (grabs in $KVILO_INSTALLER_GRABS)"
  mkdir -p "$KVILO_INSTALLER_GRABS"
  wine "$root/$installer" </dev/null >/dev/null 2>&1 &
  # Welcome, licence, for whom, parts, folder: each taken with Enter, the defaults kept.
  for page in 1-welcome 2-licence 3-for-whom 4-parts 5-folder; do
    window_named "Инсталиране на КВИЛО" >/dev/null || fail "the installer showed no window"
    sleep 3
    import -window root "$KVILO_INSTALLER_GRABS/$page.png"
    xdotool key Return
  done
  sleep 15
  import -window root "$KVILO_INSTALLER_GRABS/6-finish.png"
  # "Стартирай КВИЛО" ticked: Enter ends the installer and starts the window.
  xdotool key Return
  window_named "КВИЛО (2. клас)" >/dev/null || fail "the last page did not start КВИЛО"
  sleep 5
  import -window root "$KVILO_INSTALLER_GRABS/7-started.png"
  wineserver -k
  wineserver -w
  uninstall_per_user
fi

step "a silent install \"Само за мен\" (/S /CurrentUser)"
start=$SECONDS
wine "$root/$installer" /S /CurrentUser </dev/null
wineserver -w
installed=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Programs/КВИЛО' -type d | head -n 1)
[ -n "$installed" ] || fail "nothing installed under the user's AppData\\Local\\Programs: $(traces)"
for file in bin/kvilo.exe bin/kvilo-cli.exe bin/Qt6Widgets.dll bin/platforms/qwindows.dll \
  bin/translations/qtbase_bg.qm bin/DejaVuSans.ttf bin/DejaVuSans-Bold.ttf bin/DejaVu-copyright.txt \
  bin/bg_BG.dic Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "the installer put no $file into $installed"
done
[ ! -e "$program_files" ] || fail "the per-user install wrote into Program Files"
has_uninstall_entry HKCU || fail "no uninstall entry under HKCU"
! has_uninstall_entry HKLM || fail "the per-user install wrote an uninstall entry under HKLM"
find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/КВИЛО/КВИЛО.lnk' | grep -q . ||
  fail "no Start-menu entry КВИЛО in the user's menu: $(traces)"
find "$WINEPREFIX/drive_c/users" -path '*/Desktop/КВИЛО.lnk' | grep -q . ||
  fail "no desktop shortcut КВИЛО: $(traces)"
echo "   installed silently in $((SECONDS - start)) s into ${installed#"$WINEPREFIX/"}"

step "worksheets from the installed and the unzipped kvilo-cli.exe, Linux's disk hidden"
portable_dir="$work/Работни листове/$portable"
unzip -q "$root/$portable.zip" -d "$work/Работни листове"
[ -f "$portable_dir/bin/kvilo.exe" ] || fail "$portable.zip holds no $portable/bin/kvilo.exe"
diff -r "$installed/bin" "$portable_dir/bin" >/dev/null ||
  fail "the zip's programs differ from the installed ones"
compared=0
expect_no_fonts_but_ours "$installed/bin/kvilo-cli.exe" "$work"
hide_linux_disk "$work"
for cli in "$installed/bin/kvilo-cli.exe" "$portable_dir/bin/kvilo-cli.exe"; do
  for setting in "${settings[@]}"; do
    same_worksheets_as_linux "$cli" "$linux_cli" "$work/Работни листове" "$setting"
  done
done

step "kvilo.exe: its window and its first save dialog"
(cd "$work" && wine "$installed/bin/kvilo.exe" </dev/null >"$work/kvilo.log" 2>&1) &
title=$(window_named "КВИЛО (2. клас)") || fail "kvilo.exe showed no window: $(cat "$work/kvilo.log")"
# Time to draw the preview of the built-in worksheet.
sleep 8
import -window root "$build/window.png"
echo "   kvilo.exe shows $(grep -o '"[^"]*"' <<<"$title" | head -n 1); its grab: $build/window.png"
xdotool key ctrl+s
window_named "Запази PDF като" >/dev/null || fail "Ctrl+S opened no save dialog"
sleep 3
import -window root "$build/save-dialog.png"
# Enter takes the name proposed: the worksheet must land in the user's Documents, the same bytes
# as the Linux kvilo-cli's with the window's first settings.
xdotool key Return
saved=
for _ in $(seq 60); do
  saved=$(find "$WINEPREFIX/drive_c/users" -path '*/Documents/kvilo_exercises_both.pdf' | head -n 1)
  [ -n "$saved" ] && break
  sleep 0.5
done
[ -n "$saved" ] || fail "Enter in the first save dialog put no kvilo_exercises_both.pdf into Documents"
sleep 2
(cd "$work" && "$linux_cli" generate -o first-save.pdf >/dev/null)
cmp "$saved" "$work/first-save.pdf" || fail "the window's first save differs from the Linux kvilo-cli's worksheet"
echo "   its first save dialog opened in Documents ($build/save-dialog.png); Enter saved" \
  "${saved#"$WINEPREFIX/"}, the same bytes as Linux's"
wineserver -k
wineserver -w
show_linux_disk

step "a silent uninstall"
uninstall_per_user
echo "windows: $installer and $portable.zip: a per-user install, $compared worksheets the same as" \
  "Linux's with only the fonts shipped, both programs run, nothing left after uninstalling"
