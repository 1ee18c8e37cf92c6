# Cross build for WebAssembly with Debian's emscripten (package emscripten),
# whose own toolchain file does the work; the programs built are a .js loader
# beside their .wasm, and run under Node.
#
# emscripten 3.1.6's loader hands the .wasm file's path to fetch() wherever
# there is one, and Node has one since 18, which takes URLs only: with
# --no-experimental-fetch Node has none, and the loader reads the file.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
