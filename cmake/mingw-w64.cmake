# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers. The posix thread model is the
# one whose libstdc++ has std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVILO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVILO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVILO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KVILO_MINGW_TRIPLET}-windres)

# Libraries and headers come from the cross prefixes only; programs run at build time from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KVILO_MINGW_TRIPLET} ${KVILO_WINDOWS_PREFIXES})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KVILO_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
