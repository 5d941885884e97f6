// The table of live GDI objects behind every handle. A handle names a slot and
// its generation, so a stale or foreign handle finds nothing instead of memory.
#pragma once

#include "gdi_objects.h"

#include "../handle_table.h"

#include <cstdint>
#include <memory>

namespace orva::gdi
{

// The table. No tag and generations below 0x8000: every handle is at least
// 0x10000, so it never looks like a small integer such as the COLOR_x + 1
// values that FillRect accepts in place of a brush, and it stays a positive
// 32-bit value. Initialised as a constant, so it is there before any other
// static object is made and outlasts every one that deletes a GDI object.
extern win32::HandleTable<GdiObject> g_objects;

// Adds an object and returns its new handle; null when the table is full.
void* AddObject(std::unique_ptr<GdiObject> object);

// The live object behind a handle, or null for anything else.
inline GdiObject* FindObject(const void* handle)
{
    return g_objects.Find(reinterpret_cast<std::uintptr_t>(handle));
}

template <class T> T* Find(const void* handle, ObjectKind kind)
{
    GdiObject* object = FindObject(handle);
    return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

inline DeviceContext* FindDC(HDC hdc)
{
    return Find<DeviceContext>(hdc, ObjectKind::DeviceContext);
}
inline Bitmap* FindBitmap(const void* h)
{
    return Find<Bitmap>(h, ObjectKind::Bitmap);
}
inline Brush* FindBrush(const void* h)
{
    return Find<Brush>(h, ObjectKind::Brush);
}
inline Pen* FindPen(const void* h)
{
    return Find<Pen>(h, ObjectKind::Pen);
}
inline Font* FindFont(const void* h)
{
    return Find<Font>(h, ObjectKind::Font);
}
inline Icon* FindIcon(const void* h)
{
    return Find<Icon>(h, ObjectKind::Icon);
}

// Destroys the object and retires its handle.
void RemoveObject(const void* handle);

// Counts live objects of a kind, stock objects left out.
std::size_t CountObjects(ObjectKind kind);

// DeleteObject calls refused because the object was still selected.
std::size_t RefusedDeletes();
void NoteRefusedDelete();

} // namespace orva::gdi
