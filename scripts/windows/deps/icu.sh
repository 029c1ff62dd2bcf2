# ICU's common library for Windows, static, with the empty stub for its data: the character
# properties and case mappings the program uses are compiled into the code and need no data file.
# Whoever includes ICU's headers defines U_STATIC_IMPLEMENTATION. Run by cached_dep in the
# unpacked source with $prefix.
cat >CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(icu_common LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
file(GLOB sources source/common/*.cpp)
add_library(icuuc STATIC ${sources} source/stubdata/stubdata.cpp)
target_include_directories(icuuc PRIVATE source/common)
target_compile_definitions(icuuc PRIVATE U_COMMON_IMPLEMENTATION U_STATIC_IMPLEMENTATION
                                         U_ATTRIBUTE_DEPRECATED=)
install(TARGETS icuuc ARCHIVE DESTINATION lib)
install(DIRECTORY source/common/unicode DESTINATION include)
CMAKE
cmake -S . -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build build --parallel "$(nproc)"
cmake --install build
