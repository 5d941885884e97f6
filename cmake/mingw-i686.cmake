# Cross build for 32-bit Windows with MinGW-w64: ORVANUME.exe itself.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw_toolchain.cmake)
