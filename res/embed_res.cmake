# Writes a C++ source holding the bytes of INPUT (the compiled .res) that
# registers them as the main module's resources at static initialisation.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twenty bytes to a line keeps the file readable in a diff tool.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from orvanume.res by embed_res.cmake; do not edit.
#include \"kernel/module_registry.h\"

namespace
{
alignas(16) const BYTE kResources[${size}] = {
    ${bytes}
};

const bool kRegistered = [] {
    orva::kernel::RegisterMainModuleResources(kResources);
    return true;
}();
} // namespace
")
