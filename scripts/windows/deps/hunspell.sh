# hunspell for Windows as one static library, its sources compiled as they are, without autotools.
# hunspell opens a UTF-8 path in the "\\?\" form through the wide calls, as it documents for
# Windows, only when built with MSVC; MinGW's C++ library has the same wide open, so the condition
# goes, and Cyrillic folder names reach the dictionary. Run by cached_dep in the unpacked source
# with $prefix.
cd src/hunspell
sed 's/@HAVE_VISIBILITY@/0/' hunvisapi.h.in >hunvisapi.h
sed -i 's/^#if defined(_WIN32) && defined(_MSC_VER)$/#if defined(_WIN32)/' csutil.cxx
grep -q '^#if defined(_WIN32)$' csutil.cxx
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/hunspell"
objects=()
for source in affentry affixmgr csutil filemgr hashmgr hunspell hunzip phonet replist suggestmgr; do
  "$mingw-g++-posix" -std=c++11 -O2 -DHUNSPELL_STATIC -DBUILDING_LIBHUNSPELL \
    -c "$source.cxx" -o "$source.o"
  objects+=("$source.o")
done
"$mingw-ar" rcs "$prefix/lib/libhunspell.a" "${objects[@]}"
cp hunspell.hxx hunspell.h hunvisapi.h w_char.hxx atypes.hxx "$prefix/include/hunspell/"
version=$(sed -nE 's/^AC_INIT\(\[hunspell\],\[([^]]+)\].*/\1/p' ../../configure.ac)
cat >"$prefix/lib/pkgconfig/hunspell.pc" <<PC
prefix=$prefix
Name: hunspell
Description: Spell checking, static, for Windows
Version: $version
Libs: -L\${prefix}/lib -lhunspell
Cflags: -I\${prefix}/include/hunspell -DHUNSPELL_STATIC
PC
