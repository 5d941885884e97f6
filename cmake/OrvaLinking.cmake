# A small program that starts quickly, on Linux: every function and object in
# its own section so that the linker drops what nothing calls, shared
# libraries only where a symbol is taken from them, and the relocations the
# dynamic loader applies at start packed (DT_RELR) where the linker has it.
# Windows builds (MinGW) and Emscripten keep their toolchains' defaults.
include(CheckLinkerFlag)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT EMSCRIPTEN)
    add_compile_options(-ffunction-sections -fdata-sections)
    check_linker_flag(CXX "LINKER:--gc-sections,-O1,--as-needed" ORVA_LINKER_HAS_GC_SECTIONS)
    if(ORVA_LINKER_HAS_GC_SECTIONS)
        add_link_options(LINKER:--gc-sections,-O1,--as-needed)
    endif()
    check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ORVA_LINKER_PACKS_RELOCATIONS)
    if(ORVA_LINKER_PACKS_RELOCATIONS)
        add_link_options(LINKER:-z,pack-relative-relocs)
    endif()
endif()
