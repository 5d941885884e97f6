#include "module_registry.h"

#include <list>
#include <mutex>
#include <optional>

namespace orva::win32
{

namespace
{

struct Module
{
    std::vector<BYTE> ownBytes; // resource-only modules keep a copy
    std::span<const BYTE> image;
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
Registry& registry()
{
    static Registry instance;
    return instance;
}

HMODULE handle_of(Module& module)
{
    return reinterpret_cast<HMODULE>(&module);
}

Module* find_locked(Registry& r, HMODULE handle)
{
    if (handle == nullptr || handle == handle_of(r.main))
        return &r.main;
    for (auto& module : r.others)
        if (handle_of(module) == handle)
            return &module;
    return nullptr;
}

} // namespace

void register_main_module_resources(std::span<const BYTE> resFile)
{
    Registry& r = registry();
    std::scoped_lock guard(r.lock);
    r.main.image = resFile;
    r.main.parsed = false;
    r.main.entries.reset();
}

HMODULE load_resource_module(std::span<const BYTE> resFile)
{
    Registry& r = registry();
    std::scoped_lock guard(r.lock);
    Module& module = r.others.emplace_back();
    module.ownBytes.assign(resFile.begin(), resFile.end());
    module.image = module.ownBytes;
    return handle_of(module);
}

bool free_resource_module(HMODULE handle)
{
    Registry& r = registry();
    std::scoped_lock guard(r.lock);
    for (auto it = r.others.begin(); it != r.others.end(); ++it)
        if (handle_of(*it) == handle)
        {
            r.others.erase(it);
            return true;
        }
    return false;
}

bool find_module_resources(HMODULE handle, ModuleResources& out)
{
    Registry& r = registry();
    std::scoped_lock guard(r.lock);
    Module* module = find_locked(r, handle);
    if (module == nullptr)
        return false;
    if (!module->parsed)
    {
        module->entries = parse_res_file(module->image);
        module->parsed = true;
    }
    out.entries = module->entries ? &*module->entries : nullptr;
    return true;
}

HMODULE main_module()
{
    return handle_of(registry().main);
}

} // namespace orva::win32
