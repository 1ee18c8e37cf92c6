# Run when the Windows package is installed (cmake --install, and so CPack),
# once every binary of the package is in place: gives the package every DLL
# its binaries import, and checks that it holds nothing else.
#
# Every .exe and .dll installed so far is read with objdump for the DLLs it
# imports. An imported DLL that the package's folder holds is there; one
# found in curvillon_dll_folders (Qt's and the compiler's) is installed
# beside the program and read in its turn; one that Windows itself provides
# (the list below) is left to it. Any other fails the installation. Then
# every DLL beside the program must be imported by a binary of the package:
# nothing is shipped that nothing loads. The plugins, in their own folders,
# are loaded by Qt by name, not imported.
#
# In: curvillon_objdump, the cross objdump; curvillon_dll_folders, a list.

# The DLLs of Windows itself (10 and later) that the program, Qt and the
# runtime import; the API sets (api-ms-win-*) are Windows' own as well.
set(windows_dlls
    advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll
    kernel32.dll msvcrt.dll mpr.dll netapi32.dll ntdll.dll ole32.dll oleaut32.dll setupapi.dll shell32.dll
    shcore.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll)

set(package $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX})

# objdump speaks the builder's language ("Nom DLL:" in French), and the
# headers are read in English: under another locale a package was made
# without one DLL, its binaries seemingly importing none.
function(imports_of binary result)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${curvillon_objdump} -p ${binary}
        OUTPUT_VARIABLE headers RESULT_VARIABLE status ERROR_VARIABLE why)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${curvillon_objdump} cannot read ${binary}: ${why}")
    endif()
    if(NOT headers MATCHES "DLL Name: ")
        message(FATAL_ERROR "${curvillon_objdump} shows no DLL ${binary} imports: every Windows binary imports one")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${headers}")
    set(names)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^DLL Name: " "" name "${line}")
        string(TOLOWER "${name}" name)
        list(APPEND names ${name})
    endforeach()
    set(${result} ${names} PARENT_SCOPE)
endfunction()

# The package's own DLLs beside the program, by their names in lower case
# (Windows does not tell the case of a name apart).
function(dlls_beside_program result)
    file(GLOB found LIST_DIRECTORIES false RELATIVE ${package} ${package}/*.dll ${package}/*.DLL)
    set(names)
    foreach(name IN LISTS found)
        string(TOLOWER "${name}" name)
        list(APPEND names ${name})
    endforeach()
    set(${result} ${names} PARENT_SCOPE)
endfunction()

# What the DLL folders hold, by lower-case name: each name, then its path.
set(available)
foreach(folder IN LISTS curvillon_dll_folders)
    file(GLOB candidates LIST_DIRECTORIES false ${folder}/*.dll ${folder}/*.DLL)
    foreach(candidate IN LISTS candidates)
        cmake_path(GET candidate FILENAME file_name)
        string(TOLOWER "${file_name}" file_name)
        list(APPEND available ${file_name} ${candidate})
    endforeach()
endforeach()

file(GLOB_RECURSE to_read LIST_DIRECTORIES false ${package}/*.exe ${package}/*.dll)
if(NOT to_read)
    message(FATAL_ERROR "no program in ${package}")
endif()
dlls_beside_program(shipped)
set(imported)
while(to_read)
    list(POP_FRONT to_read binary)
    imports_of(${binary} names)
    cmake_path(RELATIVE_PATH binary BASE_DIRECTORY ${package} OUTPUT_VARIABLE shown)
    foreach(name IN LISTS names)
        list(APPEND imported ${name})
        if(name IN_LIST shipped OR name IN_LIST windows_dlls OR name MATCHES "^api-ms-win-")
            continue()
        endif()
        list(FIND available ${name} at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${shown} imports ${name}, which is neither in the package nor in "
                "${curvillon_dll_folders} nor a DLL of Windows (cmake/WindowsRuntimeDlls.cmake)")
        endif()
        math(EXPR at "${at} + 1")
        list(GET available ${at} source)
        file(INSTALL ${source} DESTINATION ${package})
        cmake_path(GET source FILENAME file_name)
        list(APPEND to_read ${package}/${file_name})
        list(APPEND shipped ${name})
    endforeach()
endwhile()

dlls_beside_program(shipped)
foreach(name IN LISTS shipped)
    if(NOT name IN_LIST imported)
        message(FATAL_ERROR "the package holds ${name}, which none of its binaries imports")
    endif()
endforeach()
