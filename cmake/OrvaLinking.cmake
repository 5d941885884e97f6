# A small program that starts quickly, on Linux: every function and object in
# its own section so that the linker drops what nothing calls, shared
# libraries only where a symbol is taken from them, and the relocations the
# dynamic loader applies at start packed (DT_RELR) where the linker has it.
# A release build is optimised for size, but for the pixel loops and the
# handle look-ups, which a start and every key press spend most of their time in.
# Windows builds (MinGW) and Emscripten keep their toolchains' defaults.
include(CheckLinkerFlag)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT EMSCRIPTEN)
    add_compile_options(-ffunction-sections -fdata-sections $<$<CONFIG:Release>:-Os>)
    check_linker_flag(CXX "LINKER:--gc-sections,-O1,--as-needed" ORVA_LINKER_HAS_GC_SECTIONS)
    if(ORVA_LINKER_HAS_GC_SECTIONS)
        add_link_options(LINKER:--gc-sections,-O1,--as-needed)
    endif()
    check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ORVA_LINKER_PACKS_RELOCATIONS)
    if(ORVA_LINKER_PACKS_RELOCATIONS)
        add_link_options(LINKER:-z,pack-relative-relocs)
    endif()

    # Set once every target exists. The handle tables are looked up on every
    # call and message.
    function(orva_hot_code_at_speed)
        set(gdi ${PROJECT_SOURCE_DIR}/platform/win32/gdi)
        set(user ${PROJECT_SOURCE_DIR}/platform/win32/user/core)
        set(speed $<$<CONFIG:Release>:-O2>)
        set_source_files_properties(
            ${gdi}/blit.cpp ${gdi}/fills_and_lines.cpp ${gdi}/object_table.cpp
            ${gdi}/pixel_store.cpp ${gdi}/raster_ops.cpp ${gdi}/text_output.cpp
            DIRECTORY ${gdi} PROPERTIES COMPILE_OPTIONS ${speed})
        set_source_files_properties(${user}/window_table.cpp
            DIRECTORY ${PROJECT_SOURCE_DIR}/platform/win32/user PROPERTIES COMPILE_OPTIONS ${speed})
    endfunction()
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL orva_hot_code_at_speed)

    # The C++ runtime linked into the program (not into the tests, whose
    # GoogleTest shares the system's): a start spends a quarter fewer
    # instructions (no symbol look-ups in libstdc++.so) and 1.3 MB less memory,
    # for 130 KB more program. Off, as a distribution's program shares the
    # system's runtime.
    option(ORVA_STATIC_CXX_RUNTIME "Link libstdc++ and libgcc into the program" OFF)
    function(orva_program_runtime)
        if(ORVA_STATIC_CXX_RUNTIME AND NOT ORVA_SANITIZE AND NOT ORVA_FUZZ)
            target_link_options(orvanume PRIVATE -static-libstdc++ -static-libgcc)
        endif()
    endfunction()
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL orva_program_runtime)
endif()
