# Qt's Core, Gui, Widgets and Print Support for Windows, from Debian's qt6-base source, with Debian's
# own Qt as the build tools (moc, uic, rcc). Run by cached_dep in the unpacked source with $prefix.
#
# Qt brings its own copies of freetype, harfbuzz, libpng, libjpeg, zlib, pcre2 and double-conversion:
# the system_* features are off, or it would take Debian's MinGW zlib and be half-static.
# Debian's source lacks the wintab header, hence no tablet events, and its cross patch would build
# androiddeployqt. Direct2D stays at its default: without it Print Support does not link.
cmake -S . -B build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF -DINPUT_opengl=no \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
cmake --build build --parallel "$(nproc)"
cmake --install build --strip
