// The stand-in's table of modules: the running executable (whose compiled
// resources the build embeds and registers here) and resource-only modules
// made from .res bytes. The resource and module functions of winbase.h look
// modules up here; nothing outside the stand-in and its tests calls this.
#pragma once

#include "res_file.h"

#include <span>
#include <vector>

namespace orva::kernel
{

// Makes `resFile` (a compiled .res, alive for the whole process) the main
// module's resources. The embedded resource library calls it during static
// initialisation; the bytes are parsed only when first used.
void RegisterMainModuleResources(std::span<const BYTE> resFile);

// A module of resources only, from a copy of `resFile`, as a data file
// mapped with LoadLibraryEx(LOAD_LIBRARY_AS_DATAFILE). A malformed file
// still yields a module; its resource calls fail.
HMODULE LoadResourceModule(std::span<const BYTE> resFile);
bool FreeResourceModule(HMODULE module);

// False when `module` names no module (NULL names the main one). Otherwise
// `entries` is the module's resource table, alive as long as the module, or
// null when the module has no readable resources.
struct ModuleResources
{
    const std::vector<ResEntry>* entries = nullptr;
};
bool FindModuleResources(HMODULE module, ModuleResources& out);

HMODULE MainModule();

} // namespace orva::kernel
