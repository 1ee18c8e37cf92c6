# The libraries the build finds outside Qt and GoogleTest, looked for once
# here and handed on as targets:
#
#   curvillon::boost_headers  Boost's headers: Boost.Multiprecision is the
#                             software Extended. Required where the core uses
#                             it (CURVILLON_PORTABLE_EXTENDED) and wherever a
#                             second build of the model with the software type
#                             is linked beside the x87 one to compare the two
#                             (BUILD_TESTING, CURVILLON_BUILD_FUZZERS). The
#                             benchmarks time the software type only where
#                             it is found.
#   curvillon::mpfr           MPFR and GMP: Real6's rounding worked out
#                             independently, to compare Real6 with. Required
#                             with CURVILLON_BUILD_FUZZERS; elsewhere that
#                             comparison is left out without it (the cross
#                             builds have no MPFR for their target).
#
# Include after the options that decide what is built.

set(curvillon_boost_required OFF)
if(CURVILLON_PORTABLE_EXTENDED OR BUILD_TESTING OR CURVILLON_BUILD_FUZZERS)
    set(curvillon_boost_required ON)
endif()

# Boost's headers are the same for every target, but a cross compiler must not
# see the rest of the host's /usr/include: give it a folder holding nothing
# but a link to them. The host's folders are named, as a target system that
# is no Unix (emscripten's) does not search them.
if(CMAKE_CROSSCOMPILING AND curvillon_boost_required AND NOT CURVILLON_BOOST_INCLUDE_DIR)
    find_path(CURVILLON_HOST_BOOST_INCLUDE_DIR boost/multiprecision/cpp_bin_float.hpp
        PATHS /usr/local/include /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED
        DOC "the host's folder holding boost/")
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/host-boost)
    file(CREATE_LINK ${CURVILLON_HOST_BOOST_INCLUDE_DIR}/boost ${PROJECT_BINARY_DIR}/host-boost/boost SYMBOLIC)
    set(CURVILLON_BOOST_INCLUDE_DIR ${PROJECT_BINARY_DIR}/host-boost CACHE PATH "the folder holding Boost's headers")
endif()

find_path(CURVILLON_BOOST_INCLUDE_DIR boost/multiprecision/cpp_bin_float.hpp
    DOC "the folder holding Boost's headers (boost/multiprecision/...)")
if(CURVILLON_BOOST_INCLUDE_DIR)
    # Imported, so its headers are system headers: Boost's own warnings are
    # none of ours.
    add_library(curvillon::boost_headers INTERFACE IMPORTED)
    target_include_directories(curvillon::boost_headers INTERFACE ${CURVILLON_BOOST_INCLUDE_DIR})
elseif(curvillon_boost_required)
    message(FATAL_ERROR "Boost's headers (boost/multiprecision/cpp_bin_float.hpp) were not found: install "
        "libboost-dev or set CURVILLON_BOOST_INCLUDE_DIR to the folder holding boost/")
endif()

if(BUILD_TESTING OR CURVILLON_BUILD_FUZZERS)
    find_path(CURVILLON_MPFR_INCLUDE_DIR mpfr.h)
    find_library(CURVILLON_MPFR_LIBRARY mpfr)
    find_library(CURVILLON_GMP_LIBRARY gmp)
    if(CURVILLON_MPFR_INCLUDE_DIR AND CURVILLON_MPFR_LIBRARY AND CURVILLON_GMP_LIBRARY)
        add_library(curvillon::mpfr INTERFACE IMPORTED)
        target_include_directories(curvillon::mpfr INTERFACE ${CURVILLON_MPFR_INCLUDE_DIR})
        target_link_libraries(curvillon::mpfr INTERFACE ${CURVILLON_MPFR_LIBRARY} ${CURVILLON_GMP_LIBRARY})
    elseif(CURVILLON_BUILD_FUZZERS)
        message(FATAL_ERROR "MPFR was not found (mpfr.h, libmpfr, libgmp): fuzz_real6 takes its expected values "
            "from it; install libmpfr-dev")
    endif()
endif()
