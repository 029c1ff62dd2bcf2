# Shared by the Windows scripts (sourced, not run): the Debian packages they need, Debian's source
# packages of our libraries, and a cache of the libraries built for MinGW.
#
# Each library is built by its recipe, scripts/windows/deps/<name>.sh, into its own prefix
# $KVILO_WINDOWS_DEPS/<name>-<Debian version>-<key>, where the key is a checksum of the recipe and of
# the cross compiler's Debian version: a new Debian version, compiler or recipe builds it anew,
# anything else reuses it; a build that was stopped goes on where it ended. The cache lives outside
# the source tree by default, so that fresh clones on the same machine share it. The recipes run with low priority (nice 19, or $KVILO_DEPS_NICE),
# since they are long and the machine may be shared.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
windows_scripts=$root/scripts/windows
toolchain=$root/cmake/mingw-w64.cmake
deps_cache=${KVILO_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/kvilo/windows-deps}
mingw=x86_64-w64-mingw32

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# A step's heading, with the seconds the script has taken so far.
step() { echo "== $* (at ${SECONDS} s)"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# apt-get source needs deb-src entries; when none is configured, adds one beside each deb entry of
# the configured sources (deb822 files and one-line lists alike).
enable_deb_src() {
  if grep -rqsE '^(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/kvilo-deb-src.sources
  local f
  step "adding deb-src entries for the configured Debian sources ($list)"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] && [ "$f" != "$list" ] || continue
      # Stanzas with Types: deb, renamed to deb-src; others dropped.
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && /(^|\n)URIs:[^\n]*debian/ {
             sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -e "$f" ] || continue
      awk '$1 == "deb" && /debian/ { $1 = ""; printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3
             for (i = 4; i <= NF; i++) printf " %s", $i; print "\n" }' "$f" | sed 's/^URIs: \[.*//'
    done
  } | "${as_root[@]}" tee "$list" >/dev/null
  "${as_root[@]}" apt-get update -qq
}

# The Debian version that `apt-get source` would fetch of source package $1.
source_version() {
  apt-get source --print-uris "$1" 2>/dev/null |
    sed -nE "s/^'[^']*\/$1_([^_']+)\.dsc'.*/\1/p" | head -n 1 |
    sed -e 's/%2[bB]/+/g' -e 's/%7[eE]/~/g' -e 's/%3[aA]/:/g'
}

# Builds library $1 (source package $2) with its recipe unless the cache holds it; prints its prefix.
# Without a source package ($2 empty) the recipe takes what it needs from the installed system, and
# the installed Debian package $3 gives the version.
cached_dep() {
  local name=$1 package=$2 installed=${3:-}
  local recipe=$windows_scripts/deps/$name.sh version key prefix work
  if [ -n "$package" ]; then
    version=$(source_version "$package")
    [ -n "$version" ] || fail "apt-get source knows no version of $package"
  else
    version=$(dpkg-query -W -f='${Version}' "$installed")
  fi
  key=$({
    cat "$recipe"
    dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix
  } | sha256sum | cut -c1-12)
  prefix=$deps_cache/$name-${version//[:~+]/_}-$key
  # One build of a library at a time, also between scripts run side by side.
  local lock
  exec {lock}>"$prefix.lock"
  flock "$lock"
  if [ ! -e "$prefix/.complete" ]; then
    step "building $name $version for Windows (into $prefix)" >&2
    rm -rf -- "$prefix"
    # The work folder outlives a stopped build, which the next run takes up where it ended.
    work=$prefix.work
    local start=$SECONDS
    (
      mkdir -p "$work"
      cd "$work"
      if [ -n "$package" ]; then
        if [ ! -e .unpacked ]; then
          find . -mindepth 1 -delete
          apt-get source -qq --only-source "$package=$version" >/dev/null
          touch .unpacked
        fi
        cd "$(find . -mindepth 1 -maxdepth 1 -type d | head -n 1)"
      fi
      export prefix toolchain mingw
      nice -n "${KVILO_DEPS_NICE:-19}" bash -euo pipefail "$recipe"
    ) >>"$work.log" 2>&1 || {
      tail -n 40 "$work.log" >&2
      fail "building $name for Windows failed; its log: $work.log"
    }
    rm -rf -- "$work" "$work.log"
    touch "$prefix/.complete"
    echo "   $name built in $((SECONDS - start)) s" >&2
  fi
  exec {lock}>&-
  echo "$prefix"
}

mkdir -p "$deps_cache"

# Adds the prefix of library $1 (arguments as for cached_dep) to windows_prefixes.
add_dep() {
  local prefix
  prefix=$(cached_dep "$@") || exit 1
  windows_prefixes+=("$prefix")
}

# Builds (or finds cached) what the core, kvilo-cli and the tests link for Windows; fills
# windows_prefixes with their prefixes.
core_deps() {
  windows_prefixes=()
  add_dep libdeflate libdeflate
  add_dep harfbuzz harfbuzz
  add_dep icu icu
  add_dep hunspell hunspell
  add_dep nlohmann-json "" nlohmann-json3-dev
  add_dep googletest "" googletest
}

# Wine, kept to itself: its own prefix inside the build folder $1, set up once (`wineboot -i`), no
# window, no question, no download of Mono or Gecko, no menu entries on this machine's desktop, and
# UTF-8 file names and arguments.
setup_wine() {
  export WINEPREFIX=$1/wine WINEDEBUG=-all LC_ALL=C.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    step "wineboot -i (a new Wine prefix in $WINEPREFIX)"
    mkdir -p "$WINEPREFIX"
    env -u DISPLAY wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
  fi
}

# Keeps one wineserver up until `wineserver -k` (which `wineserver -w` would then wait for): a
# program started while an idle server shuts itself down can die before it runs a line, which
# tests run in quick succession meet now and then. Wine's own services start with the first program
# and live as long as the server; started here, they hold no test's output open, which CTest would
# wait for.
keep_wine_up() {
  wineserver -p
  env -u DISPLAY wineboot </dev/null >/dev/null 2>&1
}

# A PC as the teacher has it, without Debian's fonts: Wine's drive Z:, its view of the whole Linux
# disk, through which a program finds /usr/share/fonts, is taken away, and each folder given gets a
# drive of its own instead (K:, L:, …), through which Wine reaches the programs and their files.
# show_linux_disk brings Z: back and takes the drives away.
hidden_disk_drives=()
hide_linux_disk() {
  local devices=$WINEPREFIX/dosdevices letters=(k l m n o p q r s t) folder i=0
  rm -f -- "$devices/z:"
  for folder in "$@"; do
    ln -sfn -- "$folder" "$devices/${letters[i]}:"
    hidden_disk_drives+=("$devices/${letters[i]}:")
    i=$((i + 1))
  done
}
show_linux_disk() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX/dosdevices" ] || return 0
  rm -f -- "${hidden_disk_drives[@]}"
  hidden_disk_drives=()
  ln -sfn / "$WINEPREFIX/dosdevices/z:"
}

# Fails unless kvilo-cli.exe ($1), run alone in an empty folder with Linux's disk hidden, says
# that it finds no font: Wine shows it no font but those beside the programs. $2: a scratch folder.
expect_no_fonts_but_ours() {
  local alone=$2/alone said
  mkdir -p "$alone"
  cp -- "$1" "$alone/"
  hide_linux_disk "$alone"
  said=$(cd "$alone" && wine "$alone/$(basename "$1")" generate -o alone.pdf </dev/null 2>&1) || true
  show_linux_disk
  rm -rf -- "$alone"
  grep -q 'Не намерих шрифт с кирилица' <<<"$said" ||
    fail "$(basename "$1") alone, with Linux's disk hidden, did not miss its fonts: $said"
}

# The class list the settings of same_worksheets_as_linux may name: three pupils.
windows_class_list="клас 2 б.txt"

# Makes the worksheet of one setting ($4: kvilo-cli generate's arguments, split at spaces, or at
# "|" where an argument holds spaces) with kvilo-cli.exe ($1) under Wine and with the Linux
# kvilo-cli ($2), each in a folder of its own under $3 that holds the class list; fails unless the
# two print the same, leave the same files and write the same PDFs byte for byte, clean for
# `qpdf --check`. Counts the PDFs compared in `compared`.
same_worksheets_as_linux() {
  local windows_cli=$1 linux_cli=$2 work=$3 setting=$4 args stream pdfs pdf name
  if [[ $setting == *"|"* ]]; then
    IFS='|' read -r -a args <<<"$setting"
  else
    read -r -a args <<<"$setting"
  fi
  rm -rf -- "$work/linux" "$work/windows"
  mkdir -p "$work/linux" "$work/windows"
  printf 'Иван Петров\nМария Иванова\nЙоана Цветкова\n' |
    tee "$work/linux/$windows_class_list" >"$work/windows/$windows_class_list"
  (cd "$work/linux" && "$linux_cli" generate "${args[@]}" >"$work/linux.out" 2>"$work/linux.err") ||
    fail "generate ${args[*]}: the Linux kvilo-cli failed: $(cat "$work/linux.err")"
  (cd "$work/windows" && wine "$windows_cli" generate "${args[@]}" </dev/null \
    >"$work/windows.out" 2>"$work/windows.err") ||
    fail "generate ${args[*]}: $windows_cli failed: $(cat "$work/windows.err")"
  for stream in out err; do
    tr -d '\r' <"$work/windows.$stream" | cmp -s "$work/linux.$stream" - ||
      fail "generate ${args[*]}: the two programs printed different things on std$stream"
  done
  [ "$(ls "$work/linux")" = "$(ls "$work/windows")" ] ||
    fail "generate ${args[*]}: the two programs left different files:" \
      "$(ls "$work/linux") / $(ls "$work/windows")"
  pdfs=("$work/linux"/*.pdf)
  [ -f "${pdfs[0]}" ] || fail "generate ${args[*]}: the Linux kvilo-cli wrote no PDF"
  for pdf in "${pdfs[@]}"; do
    name=$(basename "$pdf")
    cmp "$pdf" "$work/windows/$name" ||
      fail "generate ${args[*]}: \"$name\" differs between Linux and Windows"
    qpdf --check "$work/windows/$name" >/dev/null ||
      fail "generate ${args[*]}: qpdf --check finds faults in \"$name\""
    echo "   same bytes, qpdf clean: generate ${args[*]} -> $name ($(stat -c %s "$pdf") bytes)"
    compared=$((compared + 1))
  done
}
