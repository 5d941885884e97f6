// Creating, describing and deleting brushes and pens, and the calls that work
// on any GDI object (DeleteObject, GetObject, GetObjectType).
#include "device_context.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <cstring>

using namespace orva::gdi;

namespace
{

// Adds the object and casts its handle to the type asked for; a null handle from a full table also
// sets ERROR_NOT_ENOUGH_MEMORY, so each creator fails the same way.
template <class T> T* AddOrFail(std::unique_ptr<GdiObject> object)
{
    void* h = AddObject(std::move(object));
    if (h == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return static_cast<T*>(h);
}

// With no buffer the size of T is returned; a buffer smaller than T gets nothing and 0; otherwise
// T is copied whole. E.g. a LOGPEN asked for with c one byte short returns 0 and leaves pv
// untouched.
template <class T> int CopyOut(const T& value, int c, LPVOID pv)
{
    if (pv == nullptr)
        return static_cast<int>(sizeof(T));
    if (c < static_cast<int>(sizeof(T)))
        return 0;
    std::memcpy(pv, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

} // namespace

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    // The mask drops the top byte of the COLORREF, keeping only its blue, green and red bytes.
    return AddOrFail<HBRUSH__>(std::make_unique<Brush>(BS_SOLID, color & 0x00FFFFFF));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    // Only solid and null brushes are made; any other style, like a null pointer, fails with
    // ERROR_INVALID_PARAMETER.
    if (plbrush == nullptr || (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddOrFail<HBRUSH__>(
        std::make_unique<Brush>(plbrush->lbStyle, plbrush->lbColor & 0x00FFFFFF));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color)
{
    // Widths below 1, zero or negative, become 1.
    if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddOrFail<HPEN__>(std::make_unique<Pen>(static_cast<UINT>(iStyle),
                                                   cWidth < 1 ? 1 : cWidth, color & 0x00FFFFFF));
}

BOOL WINAPI DeleteObject(HGDIOBJ ho)
{
    GdiObject* object = FindObject(ho);
    // Device contexts and icons have their own destroy calls, so here they count as invalid
    // handles.
    if (object == nullptr || object->kind == ObjectKind::DeviceContext ||
        object->kind == ObjectKind::Icon)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects report success but stay in the table.
    if (object->stock)
        return TRUE;
    // An object held by any current or saved DC state is kept; the refusal is counted for tests
    // and no error code is set.
    if (object->selections > 0)
    {
        NoteRefusedDelete();
        return FALSE;
    }
    RemoveObject(ho);
    return TRUE;
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv)
{
    GdiObject* object = FindObject(h);
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (object->kind)
    {
    case ObjectKind::Bitmap:
    {
        auto* b = static_cast<Bitmap*>(object);
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b->width;
        bm.bmHeight = b->height;
        // Bits per row rounded up to 16, in bytes: a mono bitmap 10 wide gives (10+15)/16*2 = 2, a
        // 32-bit one 3 wide gives (96+15)/16*2 = 12.
        bm.bmWidthBytes = ((b->width * b->bitsPixel() + 15) / 16) * 2; // rows end on a WORD
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b->bitsPixel());
        // Pixels are never handed out through GetObject.
        bm.bmBits = nullptr;
        return CopyOut(bm, c, pv);
    }
    case ObjectKind::Brush:
    {
        auto* b = static_cast<Brush*>(object);
        return CopyOut(LOGBRUSH{b->style, b->color, 0}, c, pv);
    }
    case ObjectKind::Pen:
    {
        auto* p = static_cast<Pen*>(object);
        // The pen width goes in lopnWidth.x, with y left 0.
        return CopyOut(LOGPEN{p->style, POINT{p->width, 0}, p->color}, c, pv);
    }
    case ObjectKind::Font:
        return CopyOut(static_cast<Font*>(object)->logfont, c, pv);
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ h)
{
    GdiObject* object = FindObject(h);
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (object->kind)
    {
    case ObjectKind::DeviceContext:
        // The memory flag alone chooses OBJ_MEMDC or OBJ_DC.
        return static_cast<DeviceContext*>(object)->memory ? OBJ_MEMDC : OBJ_DC;
    case ObjectKind::Bitmap:
        return OBJ_BITMAP;
    case ObjectKind::Brush:
        return OBJ_BRUSH;
    case ObjectKind::Pen:
        return OBJ_PEN;
    case ObjectKind::Font:
        return OBJ_FONT;
    default: // icons are USER objects, not GDI ones
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
}
