#!/usr/bin/env bash
# Drives the real window as a teacher would, under a virtual X server with a small window
# manager, and grabs the screen after each step into a folder (default: build/try-window/):
# the settings with "Пести хартия" and "За двустранен печат", the page count, the class list
# that keeps a refused name, the save dialog from Ctrl+S, the editor's keys, the close question.
# Look at the grabs; the script fails only when a window it waits for never appears.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVILO_BUILD_DIR:-$root/build}
out=${1:-$build/try-window}
"$root/scripts/setup.sh" xdotool openbox imagemagick x11-utils
[ -x "$build/src/app/kvilo" ] || "$root/scripts/build.sh"
mkdir -p "$out"
rm -f "$out"/*.png

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp &
xvfb_pid=$!
home=$(mktemp -d)
cleanup() {
  kill "$app_pid" "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$home"
}
app_pid=""
wm_pid=""
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!

# A home of its own: no settings or recent folders from an earlier run.
HOME=$home XDG_CONFIG_HOME=$home/.config LANG=bg_BG.UTF-8 "$build/src/app/kvilo" &
app_pid=$!

wait_for() {  # a window whose title matches $1
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.1
  done
  echo "no window \"$1\" appeared" >&2
  return 1
}
shot() {
  sleep 0.6
  import -window root "$out/$1.png"
  echo "$out/$1.png"
}
keys() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

main=$(wait_for "КВИЛО")
xdotool windowactivate --sync "$main"
shot 01-start

keys alt+Cyrillic_ha                      # "Пести &хартия"
keys alt+Cyrillic_ze                      # "&За двустранен печат"
shot 02-compact-duplex

keys alt+Cyrillic_i                       # "&Имена…"
wait_for "Имена на учениците" >/dev/null
xdotool type --delay 20 "Иван Петров"
keys Return
xdotool type --delay 5 "$(printf 'М%.0s' $(seq 70))"
shot 03-class-list-typing
keys Tab Tab Return                       # focus leaves the text; "OK" refuses the long name
shot 04-class-list-refused
keys Escape
sleep 0.5

xdotool windowactivate --sync "$main"
keys ctrl+s                               # on the generation tab: save the worksheet
shot 05-ctrl-s-generation
keys Escape

keys ctrl+Next                            # the editor tab
shot 06-editor
keys ctrl+o                               # load a template
shot 07-ctrl-o-editor
keys Escape
xdotool windowactivate --sync "$main"
keys ctrl+End
xdotool type --delay 20 " "
keys alt+F4                               # unsaved edits: the close question
shot 08-close-question
keys Escape                               # "Отказ": the window stays
shot 09-after-cancel
kill "$app_pid" 2>/dev/null || true
