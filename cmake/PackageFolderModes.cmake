# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once it has installed the program
# into its staging folder and before it packs that folder: every folder in
# it gets the mode a system folder has. CMake makes them with mkdir, whose
# mode the builder's umask cuts down, whatever install() is told: under
# umask 077 every folder in the package was drwx------, and a package
# installed where such a folder did not exist yet would have left its
# copyright and metadata unreadable to users. Files take their modes from
# install() and are left alone.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(folder IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" ${folders})
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
        file(CHMOD "${folder}" PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
