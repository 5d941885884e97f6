# The build for a web page: Debian's Emscripten, with its cache in a folder of
# the build tree. Debian ships that cache prebuilt and frozen under
# /usr/share/emscripten; the build's own folder mirrors it by symbolic links,
# so nothing is ever written to the system's and two builds never share one.
set(orva_em_root /usr/share/emscripten)
set(ORVA_EM_CACHE ${CMAKE_BINARY_DIR}/em-cache CACHE INTERNAL "The build's own Emscripten cache")
if(NOT EXISTS ${ORVA_EM_CACHE}/sysroot)
    file(MAKE_DIRECTORY ${ORVA_EM_CACHE})
    execute_process(COMMAND cp -rs ${orva_em_root}/cache/. ${ORVA_EM_CACHE}/ COMMAND_ERROR_IS_FATAL ANY)
endif()
set(ENV{EM_CACHE} ${ORVA_EM_CACHE}) # for the toolchain's own questions to em-config
include(${orva_em_root}/cmake/Modules/Platform/Emscripten.cmake)
# Every compile and link names the cache itself: the environment of the
# configure step is not the build's.
# The framework's data exchange throws and catches, which Emscripten allows
# only when asked.
set(CMAKE_C_FLAGS_INIT "--cache ${ORVA_EM_CACHE}")
set(CMAKE_CXX_FLAGS_INIT "--cache ${ORVA_EM_CACHE} -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "--cache ${ORVA_EM_CACHE} -fexceptions")
# CMake knows no whole-archive link for this platform; wasm-ld takes the flag.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# The page's program is built at -O2: -O3 makes it larger for no speed that shows.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
