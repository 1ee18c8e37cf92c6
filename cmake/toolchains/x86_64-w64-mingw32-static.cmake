# The MinGW-w64 cross build of x86_64-w64-mingw32.cmake, linked statically, so
# that Wine needs none of MinGW's DLLs: for the drawing model and its tests
# alone, which use no Qt.
include(${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
