// Each item is drawn whole, so repainting one after a change of selection
// leaves nothing of the old state behind.
#include "user/menus/menus.h"

#include "user/core/window_system.h"

#include <array>

namespace orva::user::menus
{
namespace
{

// Each string is one pixel row; '#' marks a pixel to draw, other characters leave the background.
constexpr std::array<const char*, 7> kCheck{"......#", ".....##", "#...###", "##.###.",
                                            "#####..", ".###...", "..#...."};
constexpr std::array<const char*, 7> kBullet{".......", "..###..", ".#####.", ".#####.",
                                             ".#####.", "..###..", "......."};
constexpr std::array<const char*, 7> kArrow{"#...", "##..", "###.", "####", "###.", "##..", "#..."};

void DrawPicture(HDC hdc, const std::array<const char*, 7>& rows, int x, int y, COLORREF color)
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int col = 0; rows[row][col] != '\0'; ++col)
            if (rows[row][col] == '#')
                SetPixel(hdc, x + col, y + static_cast<int>(row), color);
}

// The width is read from the first row alone, so every row must be that long.
int PictureWidth(const std::array<const char*, 7>& rows)
{
    int w = 0;
    while (rows[0][w] != '\0')
        ++w;
    return w;
}

void DrawCentred(HDC hdc, const std::array<const char*, 7>& rows, int left, int right,
                 const RECT& item, COLORREF color)
{
    // Example: a 4-wide picture in a 17-wide column starts (17 - 4) / 2 = 6 pixels in; 7 rows in a
    // 20-high item start 6 pixels down.
    const int x = left + (right - left - PictureWidth(rows)) / 2;
    const int y = item.top + (item.bottom - item.top - static_cast<int>(rows.size())) / 2;
    DrawPicture(hdc, rows, x, y, color);
}

void DrawTexts(HDC hdc, const MenuItem& item, const PopupLayout& layout, const RECT& r, int dx,
               int dy)
{
    // dx and dy shift both texts for the etched copy. The label is drawn without DT_NOPREFIX, so
    // '&' mnemonics come out underlined, while the accelerator keeps any '&' as it is.
    RECT label{r.left + layout.textOffset + dx, r.top + dy, r.right + dx, r.bottom + dy};
    const std::string text = LabelOf(item.text);
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &label,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const std::string accelerator = AcceleratorOf(item.text);
    if (!accelerator.empty())
    {
        RECT a{r.left + layout.acceleratorOffset + dx, r.top + dy, r.right + dx, r.bottom + dy};
        DrawTextA(hdc, accelerator.c_str(), static_cast<int>(accelerator.size()), &a,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
}

// A checked radio item shows a bullet, any other checked item a check mark.
const std::array<const char*, 7>& CheckPicture(const MenuItem& item)
{
    return (item.flags & MFT_RADIOCHECK) != 0 ? kBullet : kCheck;
}

void PaintItem(HDC hdc, const MenuItem& item, const PopupLayout& layout, const RECT& r,
               bool selected)
{
    // Filling the whole rectangle first wipes the previous selection's highlight.
    FillRect(hdc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (item.Separator())
    {
        // Two one-pixel lines, shadow over light, near the middle; a 9-high separator puts the
        // shadow at top + 3.
        const int y = r.top + (r.bottom - r.top) / 2 - 1;
        RECT shadow{r.left + 1, y, r.right - 1, y + 1};
        RECT light{r.left + 1, y + 1, r.right - 1, y + 2};
        FillRect(hdc, &shadow, GetSysColorBrush(COLOR_3DSHADOW));
        FillRect(hdc, &light, GetSysColorBrush(COLOR_3DHILIGHT));
        return;
    }
    // Bold for the default item, as in the layout's bold measuring pass.
    ScopedFont font(hdc, CreateMenuFont((item.flags & MF_DEFAULT) != 0));
    // Transparent, so the etched copy underneath and the filled background both show through.
    SetBkMode(hdc, TRANSPARENT);
    const bool grayed = (item.flags & MF_GRAYED) != 0;
    COLORREF color = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // Grayed and selected: gray text on the highlight, with no etched copy.
    if (grayed && selected)
        color = GetSysColor(COLOR_GRAYTEXT);
    else if (grayed)
    {
        // Etched: a light copy one pixel down and right under the gray one.
        const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
        SetTextColor(hdc, light);
        DrawTexts(hdc, item, layout, r, 1, 1);
        if ((item.flags & MF_CHECKED) != 0)
            DrawCentred(hdc, CheckPicture(item), r.left + 1, r.left + layout.textOffset + 1, r,
                        light);
        // The shadow-coloured text drawn next lands on top, leaving the light copy visible one
        // pixel down and right.
        color = GetSysColor(COLOR_3DSHADOW);
    }
    SetTextColor(hdc, color);
    DrawTexts(hdc, item, layout, r, 0, 0);
    if ((item.flags & MF_CHECKED) != 0)
        DrawCentred(hdc, CheckPicture(item), r.left, r.left + layout.textOffset, r, color);
    if (item.Popup())
        DrawCentred(hdc, kArrow, r.right - layout.textOffset, r.right, r, color);
}

} // namespace

void PaintPopup(HDC hdc, const Menu& menu, const PopupLayout& layout, int selected)
{
    // The window is cleared and its raised edge drawn in the frame the layout leaves around the
    // items, before any item is painted.
    RECT all{0, 0, layout.size.cx, layout.size.cy};
    FillRect(hdc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(hdc, &all, EDGE_RAISED, BF_RECT);
    // Stops at the shorter of menu and layout, so neither is read past its end; a selected of -1
    // highlights nothing.
    for (std::size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i)
        PaintItem(hdc, menu.items[i], layout, layout.items[i], static_cast<int>(i) == selected);
}

} // namespace orva::user::menus
