# nlohmann/json is headers only: Debian's installed headers and CMake package, copied into a prefix
# of their own so that a cross build finds them and nothing else of the host.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
