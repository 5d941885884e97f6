/*
 * Holds the handle table behind every GDI handle and a process-wide count of refused deletes, with
 * thin wrappers that turn handles into table keys and back.
 */
#include "object_table.h"

namespace orva::gdi
{

constinit win32::HandleTable<GdiObject> g_objects{
    {.tag = 0, .lastGeneration = 0x7FFF, .firstSlot = 0}};

namespace
{

// Only grows: nothing in this file resets it.
std::size_t g_refusedDeletes = 0;

std::uintptr_t ValueOf(const void* handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace

void* AddObject(std::unique_ptr<GdiObject> object)
{
    return reinterpret_cast<void*>(g_objects.Add(std::move(object)));
}

void RemoveObject(const void* handle)
{
    g_objects.Remove(ValueOf(handle));
}

std::size_t CountObjects(ObjectKind kind)
{
    // Stock objects are skipped, so tests see only what a routine made itself.
    return g_objects.CountIf([kind](const GdiObject& object)
                             { return !object.stock && object.kind == kind; });
}

std::size_t RefusedDeletes()
{
    return g_refusedDeletes;
}

void NoteRefusedDelete()
{
    ++g_refusedDeletes;
}

} // namespace orva::gdi
