#!/usr/bin/env bash
# Renders the PNG sizes of the program's icon from data/kvilo.svg (needs rsvg-convert, Debian
# package librsvg2-bin), and Windows' kvilo.ico from them. Run after changing the SVG and commit
# the PNGs and the .ico; the build only copies them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rsvg-convert -w 256 -h 256 "$root/data/kvilo.svg" -o "$root/data/kvilo.png"
for size in 16 22 24 32 48 64 128; do
  mkdir -p "$root/data/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$root/data/kvilo.svg" -o "$root/data/icons/${size}x${size}/kvilo.png"
done
# Windows' icon for kvilo.exe and kvilo-cli.exe: the sizes Explorer, the Start menu and the
# taskbar ask for, in one .ico (needs ImageMagick's convert).
convert "$root"/data/icons/{16x16,24x24,32x32,48x48,64x64,128x128}/kvilo.png "$root/data/kvilo.png" \
  "$root/data/kvilo.ico"
