// The stock objects, the classic system colours and their brushes.
#include "device_context.h"
#include "pixel_format.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <array>
#include <cstring>

namespace orva::gdi
{
namespace
{

// One slot per stock index up to DC_PEN; slots StockTable never fills stay null, so Stock returns
// null for them.
constexpr int kStockCount = DC_PEN + 1;
// kSysColors must list exactly this many colours in COLOR_ index order, since GetSysColor and the
// brushes index it directly.
constexpr int kSysColorCount = COLOR_MENUBAR + 1;

// "Windows Standard", the Windows 95 / NT 4 scheme.
constexpr std::array<COLORREF, kSysColorCount> kSysColors = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(192, 192, 192), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(192, 192, 192), // 25, unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(16, 132, 208),  // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),     // COLOR_MENUHILIGHT
    RGB(192, 192, 192), // COLOR_MENUBAR
};

// Sets the stock flag before AddObject takes ownership, so the object carries it from the moment
// it has a handle; returns that handle.
template <class T> void* MakeStock(std::unique_ptr<T> object)
{
    object->stock = true;
    return AddObject(std::move(object));
}

// A positive height asks for that cell height in pixels, a negative one for that character height;
// the face name fits the fixed buffer with room to spare.
LOGFONTA SansSerif(LONG height, LONG weight)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return lf;
}

// Built once, by the first call to stock(), which registers every stock object, each system-colour
// brush and the default bitmap in that one pass.
struct StockTable
{
    std::array<void*, kStockCount> objects{};
    std::array<void*, kSysColorCount> sysBrushes{};
    HBITMAP defaultBitmap = nullptr;

    StockTable()
    {
        auto brush = [](COLORREF c) { return MakeStock(std::make_unique<Brush>(BS_SOLID, c)); };
        auto pen = [](UINT s, COLORREF c) { return MakeStock(std::make_unique<Pen>(s, 1, c)); };
        auto font = [](const LOGFONTA& lf) { return MakeStock(std::make_unique<Font>(lf)); };
        objects[WHITE_BRUSH] = brush(RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
        objects[GRAY_BRUSH] = brush(RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
        objects[BLACK_BRUSH] = brush(RGB(0, 0, 0));
        objects[NULL_BRUSH] = MakeStock(std::make_unique<Brush>(BS_NULL, RGB(0, 0, 0)));
        objects[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = pen(PS_NULL, RGB(0, 0, 0));
        // One face stands in for every stock font: the system font is its bold
        // 16-pixel cell, the GUI fonts its 8-point size.
        void* system = font(SansSerif(16, FW_BOLD));
        // A character height of 8 points at 96 pixels per inch is 8 * 96 / 72, about 10.7, rounded
        // to 11.
        void* gui = font(SansSerif(-11, FW_NORMAL));
        // Several indices share one handle, so comparing stock handles cannot tell these fonts
        // apart.
        objects[SYSTEM_FONT] = system;
        objects[DEVICE_DEFAULT_FONT] = system;
        objects[SYSTEM_FIXED_FONT] = system;
        objects[OEM_FIXED_FONT] = system;
        objects[ANSI_FIXED_FONT] = gui;
        objects[ANSI_VAR_FONT] = gui;
        objects[DEFAULT_GUI_FONT] = gui;
        // Brush i has colour kSysColors[i], matching GetSysColor's index.
        for (int i = 0; i < kSysColorCount; ++i)
            sysBrushes[static_cast<std::size_t>(i)] =
                brush(kSysColors[static_cast<std::size_t>(i)]);
        // Marked stock by hand, as MakeStock does, before registering it.
        auto bitmap = std::make_unique<Bitmap>(1, 1, true);
        bitmap->stock = true;
        defaultBitmap = static_cast<HBITMAP>(AddObject(std::move(bitmap)));
    }
};

StockTable& stock()
{
    // A function-local static, so construction happens on first use and, under C++11 rules, only
    // once even if threads reach it together.
    static StockTable table;
    return table;
}

} // namespace

HGDIOBJ Stock(int index)
{
    // Negative or too-large indices give null instead of reading outside the table.
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return stock().objects[static_cast<std::size_t>(index)];
}

HBITMAP DefaultBitmap()
{
    return stock().defaultBitmap;
}

Brush* BrushFromHandle(HBRUSH hbr)
{
    auto value = reinterpret_cast<std::uintptr_t>(hbr);
    // Handle values 1 to kSysColorCount are read as a system colour index plus one, so value 1
    // gives the COLOR_SCROLLBAR brush; null and other values go to FindBrush as handles.
    if (value >= 1 && value <= kSysColorCount)
        return FindBrush(stock().sysBrushes[value - 1]);
    return FindBrush(hbr);
}

} // namespace orva::gdi

using namespace orva::gdi;

HGDIOBJ WINAPI GetStockObject(int i)
{
    return Stock(i);
}

DWORD WINAPI GetSysColor(int nIndex)
{
    // Out-of-range indices return 0, the same value as black.
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return 0;
    return kSysColors[static_cast<std::size_t>(nIndex)];
}

HBRUSH WINAPI GetSysColorBrush(int nIndex)
{
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return nullptr;
    // Returns the shared brush itself, one per index, not a new object.
    return static_cast<HBRUSH>(stock().sysBrushes[static_cast<std::size_t>(nIndex)]);
}
