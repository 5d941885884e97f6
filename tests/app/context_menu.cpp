/*
 * Reads the open popup menu back from the screen. OpenMenu finds the shown popup surface, and
 * Inside crops it within its frame. MenuRows splits that crop into bands of inked rows and
 * classifies each band. RowShows renders the wanted text itself with MenuText and searches the
 * band for an exact pixel match with blank columns on both sides. Rows are kept in screen
 * coordinates, and each is converted to crop coordinates by subtracting menu.top + kFrame.
 */
#include "context_menu.h"

#include "user/core/window_system.h"

#include <algorithm>

namespace orva::test
{
namespace
{

constexpr int kFrame = 3;        // the popup's raised frame
constexpr int kCheckColumn = 17; // left of the items' texts

// Packs the colour as 0xRRGGBB, the order Image pixels use.
std::uint32_t ImageColor(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Trims kFrame pixels on every side so that the frame's shading is never taken for ink.
Image Inside(const ProgramRun& p, const RECT& menu)
{
    return p.ScreenArea(
        {menu.left + kFrame, menu.top + kFrame, menu.right - kFrame, menu.bottom - kFrame});
}

// `text` as the menu draws an item's text: the menu font, the text colour,
// on the menu's background.
Image MenuText(const std::string& text)
{
    // The bitmap is made compatible with the screen DC rather than the memory DC; a bitmap
    // compatible with a fresh memory DC would be monochrome.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = orva::user::CreateMenuFont(false);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    // The text is measured first because the bitmap is sized to fit it exactly.
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    // With a transparent background, only glyph pixels replace the menu fill, as they do in the
    // menu itself.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    Image image;
    image.width = size.cx;
    image.height = size.cy;
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            image.pixels.push_back(ImageColor(GetPixel(dc, x, y)));
    // The original objects are restored before deletion, so the font and bitmap are not selected
    // into the DC when they are deleted.
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteDC(dc);
    return image;
}

bool InkedRow(const Image& image, int y, std::uint32_t background)
{
    for (int x = 0; x < image.width; x++)
        if (image.at(x, y) != background)
            return true;
    return false;
}

// Whether the columns left .. right - 1 hold nothing: wider than the gap
// between two digits, so that "6" is not found inside "16".
bool BlankColumns(const Image& image, int left, int right, int top, int bottom,
                  std::uint32_t background)
{
    // The range is clamped to the image, so columns beyond the crop edge count as blank; a match
    // at x = 2 checks only columns 0 and 1.
    for (int x = std::max(left, 0); x < std::min(right, image.width); x++)
        for (int y = top; y < bottom; y++)
            if (image.at(x, y) != background)
                return false;
    return true;
}

// The number of blank columns required on each side of a match.
constexpr int kWordGap = 4;

} // namespace

void RightClickBackground(ProgramRun& p)
{
    p.host.AdvanceClock(1000); // no double click with the last one
    const RECT r = ProgramRun::ScreenRect(p.Calculator());
    p.host.Click({r.left + 20, r.bottom - 60}, orva::host::MouseButton::Right);
}

std::optional<RECT> OpenMenu(const ProgramRun& p)
{
    // Returns the first shown popup surface, or nothing when no popup is open.
    for (const auto& s : p.host.Surfaces())
        if (s.role == orva::host::SurfaceRole::Popup && s.shown)
            return RECT{s.rect.left, s.rect.top, s.rect.right, s.rect.bottom};
    return std::nullopt;
}

std::vector<MenuRow> MenuRows(const ProgramRun& p, const RECT& menu)
{
    const Image shown = Inside(p, menu);
    const std::uint32_t background = ImageColor(GetSysColor(COLOR_MENU));
    const std::uint32_t text = ImageColor(GetSysColor(COLOR_MENUTEXT));
    std::vector<MenuRow> rows;
    for (int y = 0; y < shown.height;)
    {
        // A blank row separates bands; each run of inked rows forms one band.
        if (!InkedRow(shown, y, background))
        {
            y++;
            continue;
        }
        MenuRow row;
        row.top = y;
        int inked = 0; // of the band's pixels, to tell a separator's line from text
        while (y < shown.height && InkedRow(shown, y, background))
        {
            for (int x = 0; x < shown.width; x++)
            {
                const std::uint32_t c = shown.at(x, y);
                inked += c != background;
                // A row is enabled if any pixel is exactly the text colour; grayed text has none.
                row.enabled = row.enabled || c == text;
                row.checked = row.checked || (x < kCheckColumn && c != background);
            }
            y++;
        }
        row.bottom = y;
        // A band more than three-quarters inked is a separator line and is dropped; for a
        // 200-wide, 2-row band the limit is 300 of 400 pixels. The bands kept are shifted to
        // screen rows.
        if (inked < shown.width * (row.bottom - row.top) * 3 / 4)
        {
            row.top += menu.top + kFrame;
            row.bottom += menu.top + kFrame;
            rows.push_back(row);
        }
    }
    return rows;
}

bool RowShows(const ProgramRun& p, const RECT& menu, const MenuRow& row, const std::string& text)
{
    const Image shown = Inside(p, menu);
    const Image wanted = MenuText(text);
    const std::uint32_t background = ImageColor(GetSysColor(COLOR_MENU));
    // The text's box is taller than its ink: it may reach past the row's.
    const int top = std::max(0, row.top - (menu.top + kFrame) - wanted.height);
    const int bottom = std::min(shown.height, row.bottom - (menu.top + kFrame) + wanted.height);
    for (int y = top; y + wanted.height <= bottom; y++)
        for (int x = 0; x + wanted.width <= shown.width; x++)
        {
            bool same = true;
            for (int dy = 0; dy < wanted.height && same; dy++)
                for (int dx = 0; dx < wanted.width && same; dx++)
                    same = shown.at(x + dx, y + dy) == wanted.at(dx, dy);
            // The candidate's vertical middle, in screen rows, must fall inside the row, so text
            // belonging to a neighbouring item is not counted.
            const int middle = y + wanted.height / 2 + menu.top + kFrame;
            // Requiring blank columns on both sides rejects a match that is part of a longer word
            // or number.
            if (same && middle >= row.top && middle < row.bottom &&
                BlankColumns(shown, x - kWordGap, x, y, y + wanted.height, background) &&
                BlankColumns(shown, x + wanted.width, x + wanted.width + kWordGap, y,
                             y + wanted.height, background))
                return true;
        }
    return false;
}

} // namespace orva::test
