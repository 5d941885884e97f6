# The same cross build for 64-bit Windows. Wine runs it where the machine runs
# no 32-bit code, and it keeps the code free of 32-bit assumptions.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw_toolchain.cmake)
