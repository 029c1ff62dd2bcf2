#!/usr/bin/env bash
# Builds the Debian package kvilo_<version>_<arch>.deb in Release from a clean build folder
# (build-package/, or $KVILO_PACKAGE_BUILD_DIR) and puts it into the repository's root folder.
# Extra arguments go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVILO_PACKAGE_BUILD_DIR:-$root/build-package}
"$root/scripts/setup.sh"
if [ -e "$build" ] && [ ! -f "$build/CMakeCache.txt" ]; then
  echo "$build is not a CMake build folder; not emptying it" >&2
  exit 1
fi
rm -rf -- "$build"
# Debian's hardening: stack protector, fortified string functions, read-only relocations bound at
# start-up.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVILO_BUILD_TESTS=OFF \
  -DKVILO_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB)
rm -f "$root"/kvilo_*.deb
cp "$build"/kvilo_*.deb "$root/"
ls "$root"/kvilo_*.deb
