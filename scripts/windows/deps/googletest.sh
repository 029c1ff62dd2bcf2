# GoogleTest and GoogleMock for Windows, static, from the sources Debian installs in
# /usr/src/googletest. Run by cached_dep with $prefix.
cmake -S /usr/src/googletest -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF
cmake --build build --parallel "$(nproc)"
cmake --install build
