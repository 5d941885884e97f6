#include "object_table.h"

#include "../handle_table.h"

namespace orva::gdi
{
namespace
{

// No tag and generations below 0x8000: every handle is at least 0x10000, so it
// never looks like a small integer such as the COLOR_x + 1 values that
// FillRect accepts in place of a brush, and it stays a positive 32-bit value.
struct Table
{
    win32::HandleTable<GdiObject> objects{{.tag = 0, .lastGeneration = 0x7FFF, .firstSlot = 0}};
    std::size_t refusedDeletes = 0;
};

Table& table()
{
    static Table t;
    return t;
}

std::uintptr_t ValueOf(const void* handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace

void* AddObject(std::unique_ptr<GdiObject> object)
{
    return reinterpret_cast<void*>(table().objects.Add(std::move(object)));
}

GdiObject* FindObject(const void* handle)
{
    return table().objects.Find(ValueOf(handle));
}

void RemoveObject(const void* handle)
{
    table().objects.Remove(ValueOf(handle));
}

std::size_t CountObjects(ObjectKind kind)
{
    return table().objects.CountIf([kind](const GdiObject& object)
                                   { return !object.stock && object.kind == kind; });
}

std::size_t RefusedDeletes()
{
    return table().refusedDeletes;
}

void NoteRefusedDelete()
{
    ++table().refusedDeletes;
}

} // namespace orva::gdi
