# Run by CPack (CPACK_POST_BUILD_SCRIPTS) once it has made the package.
# CPack's Debian generator writes the package's three members
# (debian-binary, control.tar.gz, data.tar.gz) to files first and puts each
# into the package's ar archive with the mode the builder's umask gave that
# file: under umask 077 they were -rw-------, and the package's bytes
# depended on the umask. dpkg-deb gives every member 0644, and so does this,
# in place: each member's header is 60 ASCII bytes, its mode 8 of them, 40
# bytes in.
set(mode_field "${CPACK_TOPLEVEL_DIRECTORY}/member-mode")
file(WRITE "${mode_field}" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" size)
    file(READ "${package}" magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${package} is no ar archive")
    endif()
    set(header_at 8)
    while(header_at LESS size)
        file(READ "${package}" header OFFSET ${header_at} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(SUBSTRING "${header}" 58 2 header_end)
        string(STRIP "${member_size}" member_size)
        if(NOT header_end STREQUAL "`\n" OR NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no member header at byte ${header_at}")
        endif()
        math(EXPR mode_at "${header_at} + 40")
        execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
            INPUT_FILE "${mode_field}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${package}: could not set a member's mode")
        endif()
        # Members start at even offsets.
        math(EXPR header_at "${header_at} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
