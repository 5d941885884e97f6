/*
 * Keeps the process's resource modules behind one mutex: the main module, whose bytes are
 * registered by reference, and resource-only modules, which own a copy of their bytes and live in
 * a list. An HMODULE is the address of a Module, so the list keeps those addresses fixed while
 * other modules are added or erased. A module's resource table is parsed on the first
 * FindModuleResources call and cached, and a failed parse is cached too, as an empty optional.
 */
#include "module_registry.h"

#include <list>
#include <mutex>
#include <optional>

namespace orva::kernel
{

namespace
{

struct Module
{
    std::vector<BYTE> ownBytes; // resource-only modules keep a copy
    std::span<const BYTE> image;
    // Set once a parse has been tried, even a failed one, so a malformed file is not parsed again
    // on each lookup.
    bool parsed = false;
    std::optional<std::vector<ResEntry>> entries;
};

struct Registry
{
    std::mutex lock;
    Module main;
    std::list<Module> others; // a list keeps every module at one address
};

// Built on first use, so registration from any static initialiser finds it.
Registry& Modules()
{
    static Registry instance;
    return instance;
}

HMODULE HandleOf(Module& module)
{
    return reinterpret_cast<HMODULE>(&module);
}

Module* FindLocked(Registry& r, HMODULE handle)
{
    // A null handle, as GetModuleHandle(NULL) gives, names the main module.
    if (handle == nullptr || handle == HandleOf(r.main))
        return &r.main;
    for (auto& module : r.others)
        if (HandleOf(module) == handle)
            return &module;
    return nullptr;
}

} // namespace

void RegisterMainModuleResources(std::span<const BYTE> resFile)
{
    Registry& r = Modules();
    std::scoped_lock guard(r.lock);
    r.main.image = resFile;
    r.main.parsed = false;
    r.main.entries.reset();
}

HMODULE LoadResourceModule(std::span<const BYTE> resFile)
{
    Registry& r = Modules();
    std::scoped_lock guard(r.lock);
    Module& module = r.others.emplace_back();
    module.ownBytes.assign(resFile.begin(), resFile.end());
    module.image = module.ownBytes;
    return HandleOf(module);
}

bool FreeResourceModule(HMODULE handle)
{
    Registry& r = Modules();
    std::scoped_lock guard(r.lock);
    for (auto it = r.others.begin(); it != r.others.end(); ++it)
        if (HandleOf(*it) == handle)
        {
            r.others.erase(it);
            return true;
        }
    return false;
}

bool FindModuleResources(HMODULE handle, ModuleResources& out)
{
    Registry& r = Modules();
    std::scoped_lock guard(r.lock);
    Module* module = FindLocked(r, handle);
    if (module == nullptr)
        return false;
    if (!module->parsed)
    {
        module->entries = ParseResFile(module->image);
        module->parsed = true;
    }
    // The pointer is used after the lock is released; it stays valid until the module is freed or
    // the main module's resources are registered again.
    out.entries = module->entries ? &*module->entries : nullptr;
    return true;
}

HMODULE MainModule()
{
    return HandleOf(Modules().main);
}

} // namespace orva::kernel
