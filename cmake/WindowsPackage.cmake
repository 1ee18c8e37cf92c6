# The Windows package: a zip (CPack) that unpacks into one folder holding
# the program, what it loads of Qt (its DLLs, the windows platform plugin
# and the Windows Vista style), Qt's translations for the colour dialog,
# MinGW-w64's C and C++ runtime, and every licence of what is in there.
# Laid out as Qt's own deployment lays out a program: the DLLs beside the
# program, the plugins in folders named for their kind.
#
# Which DLLs go in is read from the binaries themselves: every DLL that the
# program or a plugin imports, and every DLL those import in turn, comes from
# Qt's or MinGW's folder, unless Windows itself provides it
# (cmake/WindowsRuntimeDlls.cmake, when the package is installed). A DLL that
# is neither fails the installation, and so CPack, rather than the user.
#
# Include from Packaging.cmake, after QtForWindows.cmake found Qt.

set(qt ${CURVILLON_QT_WINDOWS_PREFIX})

install(FILES ${qt}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)

# Qt finds its plugins beside the program by itself; its translations it
# looks for where qt.conf says.
install(FILES ${PROJECT_SOURCE_DIR}/dist/windows/qt.conf DESTINATION .)
# Qt's own translations of the colour dialog and the other standard dialogs.
file(GLOB translations ${qt}/translations/qtbase_*.qm)
if(NOT translations)
    message(FATAL_ERROR "no Qt translations (qtbase_*.qm) in ${qt}/translations")
endif()
install(FILES ${translations} DESTINATION translations)

# The licences: the program's own, Qt's (LGPL-3, which takes the GPL-3's
# terms in), with Debian's account of Qt's source and of every library
# bundled in it, and the runtime's: GCC's (GPL-3 with the runtime library
# exception) and mingw-w64's (winpthreads).
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright DESTINATION licenses RENAME curvillon.txt)
install(FILES ${PROJECT_SOURCE_DIR}/dist/windows/README.txt DESTINATION .)
install(DIRECTORY ${qt}/share/licenses/qt6-base/ DESTINATION licenses/qt6-base)
install(FILES ${qt}/curvillon-qt-windows.txt DESTINATION licenses/qt6-base RENAME SOURCE.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
        DESTINATION licenses RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION licenses RENAME mingw-w64.txt)

if(NOT CMAKE_OBJDUMP)
    message(FATAL_ERROR "no objdump for Windows binaries: the package's DLLs are read from their imports")
endif()
# Last, so that every binary is in place. An installation script runs under
# CMake's oldest policies unless told otherwise.
install(CODE "
    cmake_policy(PUSH)
    cmake_policy(VERSION 3.25)
    set(curvillon_objdump [[${CMAKE_OBJDUMP}]])
    set(curvillon_dll_folders [[${CURVILLON_WINDOWS_DLL_FOLDERS}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/WindowsRuntimeDlls.cmake]])
    cmake_policy(POP)
")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME curvillon)
set(CPACK_PACKAGE_VENDOR "Curvillon developers")
set(CPACK_PACKAGE_FILE_NAME curvillon-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# The folders' modes, as in the Debian package: not the builder's umask.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolderModes.cmake)
include(CPack)
