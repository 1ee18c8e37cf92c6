# The packages' files carry the time SOURCE_DATE_EPOCH gives, where the
# builder sets it; else the latest dist/changelog entry's, as Debian's own
# builds take it from theirs, so that the same sources give the same package
# whenever they are packed. CPack reads it from its environment, which its
# project config file sets. The zip writes each file's time in local time
# too (its DOS time fields), so CPack packs in UTC.
block(SCOPE_FOR VARIABLES)
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog changelog_trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" release_date "${changelog_trailer}")
execute_process(COMMAND date --utc --date=${release_date} +%s
    OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE date_failed)
if(date_failed OR NOT release_epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the latest entry of dist/changelog has no date that date(1) reads: '${release_date}'")
endif()
set(release_time ${PROJECT_BINARY_DIR}/CPackReleaseTime.cmake)
file(WRITE ${release_time} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})
endif()
set(ENV{TZ} UTC)
")
set(CPACK_PROJECT_CONFIG_FILE ${release_time} PARENT_SCOPE)
endblock()
