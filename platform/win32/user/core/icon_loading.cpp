// LoadIcon and LoadImage: icons from the module's icon groups, each group
// giving the image that suits the size asked for best (the kernel's reader
// chooses), made by CreateIconFromResourceEx. Shared icons are made once per
// module, name and size, and live as long as the process; the system's own
// application icon is drawn here.
#include "gdi/object_table.h"
#include "kernel/icon_group.h"
#include "kernel/resource_bytes.h"
#include "kernel/winbase.h"
#include "winerror.h"
#include "user/winuser.h"

#include <cctype>
#include <map>
#include <span>
#include <string>
#include <tuple>

namespace
{

struct IconKey
{
    HINSTANCE module = nullptr;
    std::string name; // "#id" for integer names, else upper case
    int cx = 0;
    int cy = 0;

    bool operator<(const IconKey& o) const
    {
        return std::tie(module, name, cx, cy) < std::tie(o.module, o.name, o.cx, o.cy);
    }
};

std::map<IconKey, HICON>& SharedIcons()
{
    static std::map<IconKey, HICON> icons;
    return icons;
}

std::string NameKey(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return '#' + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    std::string s = name;
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// cx or cy 0: the image's own size (the group entry nearest the standard
// icon size decides which image).
HICON IconFromGroup(HINSTANCE module, LPCSTR name, int cx, int cy)
{
    const auto groupBytes = orva::kernel::ResourceBytes(module, name, RT_GROUP_ICON);
    if (groupBytes.empty())
        return nullptr;
    const auto group = orva::kernel::ParseIconGroup(groupBytes);
    if (!group)
    {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    const int wantX = cx > 0 ? cx : GetSystemMetrics(SM_CXICON);
    const int wantY = cy > 0 ? cy : GetSystemMetrics(SM_CYICON);
    const orva::kernel::IconGroupEntry* entry = orva::kernel::BestIconEntry(*group, wantX, wantY);
    if (entry == nullptr)
    {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    const auto image = orva::kernel::ResourceBytes(module, MAKEINTRESOURCE(entry->id), RT_ICON);
    if (image.empty())
        return nullptr;
    return CreateIconFromResourceEx(
        const_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()), TRUE, 0x00030000,
        cx > 0 ? cx : entry->width, cy > 0 ? cy : entry->height, LR_DEFAULTCOLOR);
}

// The generic application icon: a small white window with a blue title bar.
HICON ApplicationIcon()
{
    const int size = GetSystemMetrics(SM_CXICON);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HBITMAP color = CreateBitmap(size, size, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    auto fill = [dc](RECT r, COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
    };
    const RECT all{0, 0, size, size};
    const RECT window{2, 4, size - 2, size - 4};
    HGDIOBJ old = SelectObject(dc, mask);
    fill(all, RGB(255, 255, 255));
    fill(window, RGB(0, 0, 0));
    SelectObject(dc, color);
    fill(all, RGB(0, 0, 0));
    fill(window, RGB(0, 0, 0));
    fill({window.left + 1, window.top + 1, window.right - 1, window.top + 6}, RGB(0, 0, 128));
    fill({window.left + 1, window.top + 7, window.right - 1, window.bottom - 1},
         RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

HICON MakeIcon(HINSTANCE module, LPCSTR name, int cx, int cy)
{
    if (module != nullptr)
        return IconFromGroup(module, name, cx, cy);
    if (name == IDI_APPLICATION || name == IDI_WINLOGO)
        return ApplicationIcon();
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HICON SharedIcon(HINSTANCE module, LPCSTR name, int cx, int cy)
{
    const IconKey key{module, NameKey(name), cx, cy};
    auto& icons = SharedIcons();
    if (auto it = icons.find(key); it != icons.end())
    {
        if (orva::gdi::FindIcon(it->second) != nullptr)
            return it->second;
        icons.erase(it); // destroyed against the rules; make it again
    }
    HICON icon = MakeIcon(module, name, cx, cy);
    if (icon == nullptr)
        return nullptr;
    // Shared icons belong to the system, like stock objects: nobody deletes
    // them and no leak check counts them.
    if (auto* object = orva::gdi::FindIcon(icon))
        object->stock = true;
    icons[key] = icon;
    return icon;
}

} // namespace

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName)
{
    if (lpIconName == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return SharedIcon(hInstance, lpIconName, GetSystemMetrics(SM_CXICON),
                      GetSystemMetrics(SM_CYICON));
}

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    if (name == nullptr || cx < 0 || cy < 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if ((fuLoad & LR_LOADFROMFILE) != 0)
    {
        // Images come from the module's resources only.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    switch (type)
    {
    case IMAGE_BITMAP:
        return LoadBitmapA(hInst, name);
    case IMAGE_ICON:
    {
        if ((fuLoad & LR_DEFAULTSIZE) != 0)
        {
            cx = cx == 0 ? GetSystemMetrics(SM_CXICON) : cx;
            cy = cy == 0 ? GetSystemMetrics(SM_CYICON) : cy;
        }
        if ((fuLoad & LR_SHARED) != 0)
            return SharedIcon(hInst, name, cx, cy);
        return MakeIcon(hInst, name, cx, cy);
    }
    case IMAGE_CURSOR:
        if (hInst == nullptr)
            return LoadCursorA(nullptr, name);
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}
