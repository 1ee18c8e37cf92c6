# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, which
# std::mutex needs); the programs built run under Wine. Linked
# statically so that Wine needs none of MinGW's DLLs. Set WINEPREFIX to keep
# Wine away from ~/.wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian keeps wine64 out of the PATH. scripts/lib/emulate runs it, so that Wine
# failing to start a program says so, apart from a program that ran and
# failed.
cmake_path(SET curvillon_emulate NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../scripts/lib/emulate")
set(CMAKE_CROSSCOMPILING_EMULATOR ${curvillon_emulate} /usr/lib/wine/wine64 --)
