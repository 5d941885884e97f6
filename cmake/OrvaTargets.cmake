# Shared target settings: the project's own code builds with the full set of
# warnings, and with warnings as errors where ORVA_WERROR asks for it (the test
# command and CI), so that a user's build never stops on a new compiler's warning.

function(orva_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
        -Wno-sign-conversion $<$<BOOL:${ORVA_WERROR}>:-Werror>)
endfunction()

# orva_add_test(NAME SOURCES src... LIBS lib...): one GoogleTest executable whose
# cases CTest lists one by one, each labelled unit.
function(orva_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    orva_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
