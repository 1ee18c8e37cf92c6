# Cross build for 32-bit x86 Linux with Debian's g++-i686-linux-gnu; the
# programs built run under qemu-i386 (Debian's qemu-user), as this machine's
# kernel may not run i386 programs itself.
#
# Linked statically: run dynamically, the cross loader reads the host's
# /etc/ld.so.cache, which on a machine with Debian's 32-bit compatibility
# libraries (libc6-i386, which clang's runtime package pulls in) sends it to
# the host's /lib32/libc.so.6 instead of the one it belongs with, and whether
# that happens would depend on what else the machine has installed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# scripts/lib/emulate runs qemu-i386, so that the emulator failing to start a
# program says so, apart from a program that ran and failed.
cmake_path(SET curvillon_emulate NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../scripts/lib/emulate")
set(CMAKE_CROSSCOMPILING_EMULATOR ${curvillon_emulate} qemu-i386 --)
