# Installs the program with its desktop entry, icon, AppStream metainfo,
# manual page, copyright and changelog, and describes the Debian package that
# CPack builds from that installation. Windows has a package of its own.
include(cmake/PackageReleaseTime.cmake)
if(WIN32)
    include(cmake/WindowsPackage.cmake)
    return()
endif()
include(GNUInstallDirs)

block(SCOPE_FOR VARIABLES)
set(dist ${PROJECT_SOURCE_DIR}/dist)
set(appstream_id io.github.curvillon.curvillon)
set(metainfo ${dist}/${appstream_id}.metainfo.xml)

# The changelog and the metainfo name the release; a version bump in
# CMakeLists.txt must not leave them behind.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dist}/changelog ${metainfo})
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
file(STRINGS ${dist}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^curvillon \\(${version_pattern}\\) ")
    message(FATAL_ERROR "the latest entry of dist/changelog is not version ${PROJECT_VERSION}")
endif()
file(READ ${metainfo} metainfo_text)
if(NOT metainfo_text MATCHES "<release version=\"${version_pattern}\"")
    message(FATAL_ERROR "dist/${appstream_id}.metainfo.xml has no release ${PROJECT_VERSION}")
endif()

# Debian wants the manual page and the changelog gzipped; -n leaves out the
# name and time stamp so the same sources give the same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(gzipped)
foreach(source curvillon.1 changelog)
    set(copy ${PROJECT_BINARY_DIR}/dist/${source})
    add_custom_command(
        OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${dist}/${source} ${copy}
        COMMAND ${GZIP_EXECUTABLE} -n -9 -f ${copy}
        DEPENDS ${dist}/${source}
        COMMENT "Compressing dist/${source}"
        VERBATIM)
    list(APPEND gzipped ${copy}.gz)
endforeach()
add_custom_target(curvillon_dist ALL DEPENDS ${gzipped})

install(FILES ${dist}/curvillon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/curvillon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/dist/curvillon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${dist}/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endblock()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curvillon)
set(CPACK_PACKAGE_VENDOR "Curvillon developers")
set(CPACK_PACKAGE_CONTACT "Curvillon developers <curvillon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# CPack indents each line for the control file and turns the empty line into
# the " ." paragraph break; Debian wants lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Curvillon is a small Qt program that draws cubic Bezier curves from control
points set with the mouse on a white surface. Every click is marked with a
blue cross, and every fourth click draws the segment's red control polygon and
its curve. The chain then continues through a mirrored control point, so each
further segment leaves with the tangent the last one arrived with.

A control panel beside the drawing clears it, ends the program and chooses
the color the curves are drawn in.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A cross build's package is for its target, not for the machine that builds
# it (which is what dpkg would say).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the Qt libraries the program links and declares them,
# after what is given here. Qt finds its platform plugins (X11, offscreen)
# only when it runs, so no library names them: without them it cannot start.
# The Wayland one is only wanted on a Wayland desktop without X11, and Qt's
# translations only for the color dialog in the user's language. At its end
# on Wayland the program asks Qt's platform interface for the display
# (ui/platform/WaylandEnding.h), an interface private to each Qt release: Debian's
# Qt provides qt6-base-abi for that, at its exact version.
find_package(Qt6 REQUIRED COMPONENTS Core)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-base-abi (= ${Qt6Core_VERSION})")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolderModes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageMemberModes.cmake)
include(CPack)
