# Cross build for aarch64 Linux with Debian's g++-aarch64-linux-gnu; the
# programs built run under qemu-aarch64 (Debian's qemu-user).
#
# The core alone needs nothing but the cross compiler. The whole program
# takes the target's libraries from Debian's multiarch packages (Qt:
# qt6-base-dev:arm64, under /usr/lib/aarch64-linux-gnu and
# /usr/include/aarch64-linux-gnu) and runs the host's moc, uic and rcc, which
# QT_HOST_PATH points Qt's CMake files at.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The cross compiler's own libraries, then the multiarch ones: both live
# under the host's root, in folders named for the target, which CMake
# searches first once it knows the library architecture. Programs are the
# host's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)

# A program asks for the loader /lib/ld-linux-aarch64.so.1. Once the
# multiarch C library is installed (libc6:arm64, which Qt's packages bring)
# that loader is there and must be the one: `-L /usr/aarch64-linux-gnu` would
# pair the cross compiler's loader with the multiarch libc.so.6 it then finds
# first, a different build, and a program that starts a thread would hang.
# Without it, the cross compiler's own C library is the only one.
if(EXISTS /lib/ld-linux-aarch64.so.1)
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
endif()
