# The tree's C++ sources as the root .clang-format lays them out.
#   cmake -DCLANG_FORMAT=<clang-format> -DSOURCE_DIR=<tree> -P check_format.cmake

# The tree's own files: everything but hidden folders and build folders, as
# .gitignore leaves them out (/build*/, /out/).
cmake_minimum_required(VERSION 3.25)
file(GLOB top RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources "")
foreach(entry IN LISTS top)
    if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND NOT entry MATCHES "^(\\.|build|out$)")
        file(GLOB_RECURSE found ${SOURCE_DIR}/${entry}/*.cpp ${SOURCE_DIR}/${entry}/*.h)
        list(APPEND sources ${found})
    endif()
endforeach()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE laid_out)
if(NOT laid_out EQUAL 0)
    message(FATAL_ERROR "Lines above are not laid out as .clang-format says; "
            "clang-format -i <file> lays them out")
endif()
