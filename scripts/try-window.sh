#!/usr/bin/env bash
# Drives the real window as a teacher would, under a virtual X server with a small window
# manager, and grabs the screen after each step into a folder (default: build/try-window/):
# the choice of template, the settings with "Пести хартия" and "За двустранен печат", the page
# count, the class list that keeps a refused name, the save dialog from Ctrl+S, the editor's keys,
# the built-in templates to start from, a misspelt word marked in the tables with the dictionary's
# suggestions, the close question.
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

wait_for() {  # a shown window whose title starts with $1 (xdotool's own search misses Cyrillic)
  local id
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree | grep -F "\"$1" | grep -v ' 1x1+' | awk '{print $1; exit}')
    [ -n "$id" ] && printf '%d\n' "$id" && return 0
    sleep 0.1
  done
  echo "no window \"$1\" appeared" >&2
  return 1
}
gone() {  # until no window titled $1 is shown
  for _ in $(seq 100); do
    xwininfo -root -tree | grep -qF "\"$1" || return 0
    sleep 0.1
  done
  echo "window \"$1\" stayed" >&2
  return 1
}
shot() {
  sleep 0.6
  import -window root "$out/$1.png"
  echo "$out/$1.png"
}
keys() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

main=$(wait_for "КВИЛО (2. клас)")
xdotool windowactivate --sync "$main"
shot 01-start

keys alt+Cyrillic_sha                     # "&Шаблон:"
keys alt+Down                             # its list
shot 01a-template-choice
keys Down Return                          # "Есен"
shot 01b-template-esen
keys Up                                   # back to the basic template

keys alt+Cyrillic_ha                      # "Пести &хартия"
keys alt+Cyrillic_ze                      # "&За двустранен печат"
shot 02-compact-duplex

keys alt+Cyrillic_i                       # "&Имена…"
wait_for "Имена на учениците" >/dev/null
sleep 1
xdotool type --delay 40 "Иван Петров"
keys Return
xdotool type --delay 40 "$(printf 'М%.0s' $(seq 70))"
shot 03-class-list-typing
keys Tab Return                           # focus leaves the text for "Добре", which refuses
shot 04-class-list-refused
keys Escape
sleep 0.5

xdotool windowactivate --sync "$main"
for _ in $(seq 24); do keys alt+Cyrillic_be Up; done   # "&Брой варианти": a class of 25
shot 05-class-of-25

xdotool windowactivate --sync "$main"
keys alt+Cyrillic_em                      # "По&мощ"
sleep 1
shot 06-help
keys Escape
sleep 0.5
xdotool windowactivate --sync "$main"
keys ctrl+s                               # on the generation tab: save the worksheet
wait_for "Запази PDF като" >/dev/null
shot 07-ctrl-s-generation
keys Escape
gone "Запази PDF като"

xdotool windowactivate --sync "$main"
keys ctrl+Tab                             # the editor tab
shot 08-editor
keys alt+Cyrillic_be                      # "Та&блици"
shot 09-tables
keys alt+j                                # "&JSON"
keys ctrl+o                               # load a template
wait_for "Зареди JSON шаблон" >/dev/null
shot 10-ctrl-o-editor
keys Escape
gone "Зареди JSON шаблон"
xdotool windowactivate --sync "$main"
keys alt+Cyrillic_ghe                     # "В&граден шаблон"
shot 10a-builtin-templates
keys Escape
keys alt+Cyrillic_be                      # "Та&блици"
eval "$(xdotool getwindowgeometry --shell "$main")"
cell_x=$((X + WIDTH / 2)) cell_y=$((Y + 310))  # the second question of the first page
xdotool mousemove "$cell_x" "$cell_y" click --repeat 2 1
sleep 0.3
keys ctrl+a
xdotool type --delay 40 "Какво прайи?"    # over the first question, a typo in it
keys Return
xdotool mousemove $((X + 30)) $((Y + 30)) # the pointer off the cell: no tip over the wave
sleep 1
shot 10b-tables-typo
xdotool mousemove "$cell_x" "$cell_y" click 3   # the dictionary's suggestions for it
shot 10c-tables-suggestions
keys Escape
keys ctrl+z                               # the typo taken back
keys alt+j                                # "&JSON"
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1   # into the JSON text
keys ctrl+End
xdotool type --delay 40 " "
keys alt+F4                               # unsaved edits: the close question
wait_for "Незапазени промени" >/dev/null
shot 11-close-question
keys Escape                               # "Отказ": the window stays
shot 12-after-cancel
kill "$app_pid" 2>/dev/null || true
