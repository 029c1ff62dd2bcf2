# libdeflate for Windows as a static library, with its own Makefile. Run by cached_dep in the
# unpacked source with $prefix.
make -j"$(nproc)" CC="$mingw-gcc-posix" AR="$mingw-ar" libdeflatestatic.lib
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
cp libdeflatestatic.lib "$prefix/lib/libdeflate.a"
cp libdeflate.h "$prefix/include/"
version=$(sed -nE 's/^#define LIBDEFLATE_VERSION_STRING[[:space:]]+"(.*)"/\1/p' libdeflate.h)
cat >"$prefix/lib/pkgconfig/libdeflate.pc" <<PC
prefix=$prefix
Name: libdeflate
Description: Fast DEFLATE compression, static, for Windows
Version: $version
Libs: -L\${prefix}/lib -ldeflate
Cflags: -I\${prefix}/include
PC
