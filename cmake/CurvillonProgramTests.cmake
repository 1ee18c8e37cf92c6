# Test programs that start the real program (tests/e2e, tests/wayland,
# tests/a11y): each is told the program by --program=PATH (a cross build's
# end-to-end tests run this machine's own test program on that build's
# program, so the path cannot be compiled in), builds after it, and runs
# inside a wrapper that gives it a display of its own (and more: a D-Bus
# session, say).
#
# The wrapper stands where a cross build's emulator would
# (CROSSCOMPILING_EMULATOR), which is the one way CMake 3.25's
# gtest_discover_tests has to put a command before the test program (CMake
# 3.29 calls it TEST_LAUNCHER); listing the tests runs inside it too, for a
# moment.
#
# curvillon_add_program_tests(target PREFIX p. LABELS l [l...] TIMEOUT s
#     [RUN_IN command...] [FILTER gtest-filter] [ARGS arg...]
#     [DISCOVERY_MODE mode] [RESOURCE_LOCK name] [PRETTY_VALUES])
# makes each of the program's GoogleTest tests that FILTER selects a CTest
# test named PREFIX plus its GoogleTest name, with every one of LABELS (a
# property given to gtest_discover_tests takes one value only, so the
# labels go on once CTest has read the list of tests), TIMEOUT seconds to
# run and ARGS after --program=PATH; tests that name the same RESOURCE_LOCK
# never run at the same time. RUN_IN is the wrapper, by default
# scripts/lib/with-xvfb; it is the target's, so every call on one target
# gives the same.
function(curvillon_add_program_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PRETTY_VALUES" "PREFIX;TIMEOUT;FILTER;DISCOVERY_MODE;RESOURCE_LOCK"
        "LABELS;RUN_IN;ARGS")
    if(NOT arg_PREFIX OR NOT arg_LABELS OR NOT arg_TIMEOUT)
        message(FATAL_ERROR "curvillon_add_program_tests(${target}) needs PREFIX, LABELS and TIMEOUT")
    endif()
    curvillon_program_test_builds_after_program(${target})
    curvillon_program_test_timeout(arg_TIMEOUT)
    if(NOT arg_RUN_IN)
        set(arg_RUN_IN ${CURVILLON_WITH_XVFB})
    endif()
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${arg_RUN_IN}")
    set(options)
    set(properties TIMEOUT ${arg_TIMEOUT})
    if(arg_RESOURCE_LOCK)
        list(APPEND properties RESOURCE_LOCK ${arg_RESOURCE_LOCK})
    endif()
    if(NOT arg_PRETTY_VALUES)
        list(APPEND options NO_PRETTY_VALUES)
    endif()
    if(arg_FILTER)
        list(APPEND options TEST_FILTER "${arg_FILTER}")
    endif()
    if(arg_DISCOVERY_MODE)
        list(APPEND options DISCOVERY_MODE ${arg_DISCOVERY_MODE})
    endif()
    string(MAKE_C_IDENTIFIER "${target}_${arg_LABELS}_${arg_FILTER}" list)
    gtest_discover_tests(${target}
        TEST_PREFIX ${arg_PREFIX}
        TEST_LIST ${list}
        EXTRA_ARGS --program=$<TARGET_FILE:curvillon> ${arg_ARGS}
        PROPERTIES ${properties}
        DISCOVERY_TIMEOUT 60
        ${options})
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${list}_labels.cmake)
    file(WRITE ${labels_file} "if(${list})\n    set_tests_properties(\${${list}} PROPERTIES LABELS \"${arg_LABELS}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# curvillon_add_program_test(NAME name TARGET target FILTER gtest-filter
#     LABELS l [l...] TIMEOUT s [RUN_IN command...] [ARGS arg...]
#     [ENVIRONMENT var=value...])
# One CTest test that runs all the target's tests FILTER selects, inside
# RUN_IN (by default scripts/lib/with-xvfb); a filter that selects nothing
# would pass, so a run of no test fails instead.
function(curvillon_add_program_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TARGET;FILTER;TIMEOUT" "LABELS;RUN_IN;ARGS;ENVIRONMENT")
    if(NOT arg_NAME OR NOT arg_TARGET OR NOT arg_FILTER OR NOT arg_LABELS OR NOT arg_TIMEOUT)
        message(FATAL_ERROR "curvillon_add_program_test needs NAME, TARGET, FILTER, LABELS and TIMEOUT")
    endif()
    if(NOT arg_RUN_IN)
        set(arg_RUN_IN ${CURVILLON_WITH_XVFB})
    endif()
    curvillon_program_test_builds_after_program(${arg_TARGET})
    curvillon_program_test_timeout(arg_TIMEOUT)
    add_test(NAME ${arg_NAME}
        COMMAND ${arg_RUN_IN} $<TARGET_FILE:${arg_TARGET}> --gtest_filter=${arg_FILTER}
                --program=$<TARGET_FILE:curvillon> ${arg_ARGS})
    set_tests_properties(${arg_NAME} PROPERTIES
        TIMEOUT ${arg_TIMEOUT} LABELS "${arg_LABELS}" FAIL_REGULAR_EXPRESSION "Running 0 tests")
    if(arg_ENVIRONMENT)
        set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
endfunction()

# A test program built here builds after the program it starts; one built
# elsewhere (a cross build's, IMPORTED) is not this build's to order.
function(curvillon_program_test_builds_after_program target)
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
        add_dependencies(${target} curvillon)
    endif()
endfunction()

# The tests' patience is longer with the sanitizers (kSanitizedSlowdown,
# tests/driver/Patience.h), and so is the time CTest gives them: a wait that
# gives up must still have the time to say why.
function(curvillon_program_test_timeout variable)
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
        math(EXPR seconds "${${variable}} * 2")
        set(${variable} ${seconds} PARENT_SCOPE)
    endif()
endfunction()
