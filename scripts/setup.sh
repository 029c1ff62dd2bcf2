#!/usr/bin/env bash
# Installs the Debian packages that building and testing КВИЛО need, and those named as arguments.
# Quiet when everything is already there; runs apt-get update once when it must install.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  nlohmann-json3-dev libicu-dev
  libharfbuzz-dev libdeflate-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libhunspell-dev
  hunspell-bg
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils qpdf mupdf-tools ghostscript cups printer-driver-cups-pdf
  qt6-base-dev qt6-translations-l10n fonts-noto-color-emoji xvfb xauth
  dpkg-dev lintian desktop-file-utils
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
