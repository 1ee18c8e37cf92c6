# The end-to-end tests' driver: starting a program, finding its windows on an
# X display, giving it input through XTest and reading the screen back. The
# end-to-end tests and the benchmarks that measure a program from outside
# (bench/) take it from here.
if(TARGET curvillon_x11_driver)
    return()
endif()

find_package(X11 REQUIRED)
if(NOT X11_XTest_FOUND)
    message(FATAL_ERROR "the XTest extension's library is missing (libxtst-dev)")
endif()

set(driver ${CMAKE_CURRENT_LIST_DIR})
add_library(curvillon_x11_driver STATIC
    ${driver}/XScreen.cpp ${driver}/WindowFrame.cpp ${driver}/WindowSearch.cpp ${driver}/WindowManager.cpp ${driver}/FakeInput.cpp
    ${driver}/ProgramProcess.cpp ${driver}/ScratchFolder.cpp ${driver}/Patience.cpp)
target_include_directories(curvillon_x11_driver PUBLIC ${driver})
target_link_libraries(curvillon_x11_driver PUBLIC curvillon::core curvillon::test_support X11::X11 X11::Xtst)
curvillon_target_warnings(curvillon_x11_driver)
