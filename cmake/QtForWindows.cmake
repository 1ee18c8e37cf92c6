# A cross build of the whole program for Windows finds Qt for Windows in the
# cache scripts/build-qt-windows builds it into, unless CURVILLON_QT_WINDOWS
# names another Qt for Windows (a folder holding lib/cmake/Qt6). Qt's tools
# (moc, uic, rcc) are this machine's own Qt of the same version.
#
# Include before Qt is looked for.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32) OR CURVILLON_CORE_ONLY)
    return()
endif()

set(CURVILLON_QT_WINDOWS "" CACHE PATH "Qt for Windows (empty: the one scripts/build-qt-windows built)")
# Where Qt for Windows is; the package (cmake/WindowsPackage.cmake) takes its
# DLLs and plugins there.
set(CURVILLON_QT_WINDOWS_PREFIX ${CURVILLON_QT_WINDOWS})
if(NOT CURVILLON_QT_WINDOWS_PREFIX)
    # Asked at every configure: a change of Qt's configuration is a Qt of
    # its own, in a folder of its own.
    execute_process(
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-qt-windows --prefix
        OUTPUT_VARIABLE CURVILLON_QT_WINDOWS_PREFIX
        ERROR_VARIABLE why
        RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "no Qt for Windows: ${why}")
    endif()
endif()
if(NOT EXISTS ${CURVILLON_QT_WINDOWS_PREFIX}/lib/cmake/Qt6/Qt6Config.cmake)
    message(FATAL_ERROR "${CURVILLON_QT_WINDOWS_PREFIX} holds no Qt 6 (lib/cmake/Qt6)")
endif()
message(STATUS "Qt for Windows: ${CURVILLON_QT_WINDOWS_PREFIX}")

list(APPEND CMAKE_FIND_ROOT_PATH ${CURVILLON_QT_WINDOWS_PREFIX})

# The folders of the DLLs the program and its tests load: Qt's, and the
# compiler's C and C++ runtime.
set(CURVILLON_WINDOWS_DLL_FOLDERS ${CURVILLON_QT_WINDOWS_PREFIX}/bin)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${runtime} is")
    endif()
    cmake_path(GET found PARENT_PATH folder)
    cmake_path(NORMAL_PATH folder)
    list(APPEND CURVILLON_WINDOWS_DLL_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES CURVILLON_WINDOWS_DLL_FOLDERS)

# Every program built here runs in a Wine prefix of its own, finding its DLLs
# in those folders (scripts/lib/wine-run); scripts/lib/emulate tells Wine
# failing to start a test program from a test that failed.
set(CURVILLON_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/lib/wine-run)
foreach(folder IN LISTS CURVILLON_WINDOWS_DLL_FOLDERS)
    list(APPEND CURVILLON_WINE_RUN --dlls ${folder})
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/lib/emulate ${CURVILLON_WINE_RUN} --)
set(QT_HOST_PATH /usr)
# Debian keeps them in its multiarch folder, x86_64-linux-gnu on amd64.
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
