# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, which
# std::mutex needs); the programs built run under Wine. The C and C++ runtime
# is MinGW's own DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1), as in
# Qt's own MinGW builds: Qt for Windows (scripts/build-qt-windows) is built
# with this file, and the program and its DLLs must share one runtime. Set
# WINEPREFIX to keep Wine away from ~/.wine.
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

# Debian keeps wine64 out of the PATH. scripts/lib/emulate runs it, so that Wine
# failing to start a program says so, apart from a program that ran and
# failed.
cmake_path(SET curvillon_emulate NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../scripts/lib/emulate")
set(CMAKE_CROSSCOMPILING_EMULATOR ${curvillon_emulate} /usr/lib/wine/wine64 --)
