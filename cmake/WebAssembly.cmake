# What the WebAssembly build (emscripten, preset web) sets for every target,
# and for the programs that run under Node. Included when the toolchain is
# emscripten, before any target is made.

# Real6 reports an overflow by throwing, and by default emscripten's code
# throws but never catches. WebAssembly's own exception handling catches; the
# thrower and the catcher must be built alike, so every object is, GoogleTest's
# too.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# curvillon_node_program(<target>)
#
# <target> is a program run under Node, as the test programs are: it sees the
# machine's own files (the pinned pictures are read from the source tree, not
# packed into the program), its memory grows as it needs (a test may hold
# several pictures of a large ratio's device pixels, beyond the 16 MB it
# starts with), and when its main returns Node ends with its exit code, all
# of its output written.
function(curvillon_node_program target)
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()
