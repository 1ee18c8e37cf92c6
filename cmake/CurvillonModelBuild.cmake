# curvillon_add_model_build(<name> EXTENDED x87|software [SOURCES <file>...])
#
# The drawing model (curvillon_core's sources) built once more, with the
# Extended given rather than the one the build chose, as the static library
# <name>. A program that compares the two types, or times both, links it
# beside the core. The two builds do not meet:
# core/world/Extended.h declares the model in an inline namespace named for
# its type. SOURCES are compiled into this build as well: code that reaches
# into the model with this type.
#
# What compiles against the build (its type, the core's arithmetic settings,
# Boost for the software type) is public, so a target linking <name> sees
# this build of the model. Such a target must not also compile against
# curvillon::core, whose definitions would clash; the raster code is shared.
function(curvillon_add_model_build name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXTENDED" "SOURCES")
    if(NOT arg_EXTENDED MATCHES "^(x87|software)$")
        message(FATAL_ERROR "curvillon_add_model_build: EXTENDED is x87 or software, not '${arg_EXTENDED}'")
    endif()
    get_target_property(core_sources curvillon_core SOURCES)
    get_target_property(core_dir curvillon_core SOURCE_DIR)
    set(sources)
    foreach(source IN LISTS core_sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${core_dir})
        list(APPEND sources ${source})
    endforeach()

    add_library(${name} STATIC ${sources} ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC curvillon_raster)
    target_include_directories(${name} PUBLIC ${core_dir}/..)
    target_compile_features(${name} PUBLIC cxx_std_20)
    # The core's own arithmetic settings (-ffp-contract=off), whatever they become.
    target_compile_options(${name} PUBLIC $<TARGET_PROPERTY:curvillon_core,INTERFACE_COMPILE_OPTIONS>)
    if(arg_EXTENDED STREQUAL "software")
        target_compile_definitions(${name} PUBLIC CURVILLON_PORTABLE_EXTENDED=1)
        target_link_libraries(${name} PUBLIC curvillon::boost_headers)
    else()
        target_compile_definitions(${name} PUBLIC CURVILLON_PORTABLE_EXTENDED=0)
    endif()
    curvillon_target_warnings(${name})
endfunction()
