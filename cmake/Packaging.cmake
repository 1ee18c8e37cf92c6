# Installs the program with its desktop entry and icon, and describes the
# Debian package that CPack builds from that installation.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/dist/curvillon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/curvillon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curvillon)
set(CPACK_PACKAGE_VENDOR "Curvillon developers")
set(CPACK_PACKAGE_CONTACT "Curvillon developers <curvillon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Click control points on a white surface: every fourth click draws a cubic Bezier segment with its control polygon, and the chain continues smoothly through a mirrored control point.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# dpkg-shlibdeps reads the Qt libraries the program links and declares them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
