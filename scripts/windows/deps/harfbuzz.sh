# HarfBuzz for Windows: its amalgamated source of the core and the subsetter, without FreeType, GLib
# or Graphite, as one static library. Run by cached_dep in the unpacked source with $prefix.
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/harfbuzz"
"$mingw-g++-posix" -std=c++11 -O2 -fno-exceptions -fno-rtti -fno-threadsafe-statics \
  -c src/harfbuzz-subset.cc -o harfbuzz-subset.o
"$mingw-ar" rcs "$prefix/lib/libharfbuzz.a" harfbuzz-subset.o
# The library holds the subsetter too; harfbuzz-subset names the same archive.
cp src/hb.h src/hb-*.h "$prefix/include/harfbuzz/"
version=$(sed -nE 's/^#define HB_VERSION_STRING "(.*)"/\1/p' src/hb-version.h)
for module in harfbuzz harfbuzz-subset; do
  cat >"$prefix/lib/pkgconfig/$module.pc" <<PC
prefix=$prefix
Name: $module
Description: HarfBuzz text shaping and font subsetting, static, for Windows
Version: $version
Libs: -L\${prefix}/lib -lharfbuzz
Cflags: -I\${prefix}/include/harfbuzz
PC
done
