// A resource-only module made from .res bytes for as long as a test needs it,
// as LoadLibraryEx(LOAD_LIBRARY_AS_DATAFILE) would map one.
#pragma once

#include "kernel/module_registry.h"

#include <windows.h>

#include <vector>

namespace test
{

class ResourceModule
{
public:
    explicit ResourceModule(const std::vector<BYTE>& res)
        : m_module(orva::kernel::LoadResourceModule(res))
    {
    }
    ~ResourceModule() { orva::kernel::FreeResourceModule(m_module); }
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;
    operator HMODULE() const { return m_module; }

private:
    HMODULE m_module;
};

} // namespace test
