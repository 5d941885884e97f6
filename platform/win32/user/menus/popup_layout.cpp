// Measuring a popup menu: each label with the menu font (bold for the
// default item), the widest label and accelerator deciding the width.
#include "user/menus/menus.h"

#include "user/core/window_system.h"

#include <algorithm>

namespace orva::user::menus
{
namespace
{

// Pixel sizes of the layout: the check column lies left of the labels, the arrow column at the
// right end of each item, and the gap sits between labels and accelerators.
constexpr int kCheckColumn = 17;
constexpr int kArrowColumn = 17;
constexpr int kAcceleratorGap = 12;
constexpr int kSeparatorHeight = 9;
constexpr int kTextPadding = 4;

// Measures with DT_CALCRECT in whatever font is selected into hdc, so the caller selects the font
// first; empty text gives 0 without a call.
int TextWidth(HDC hdc, const std::string& text, UINT format)
{
    if (text.empty())
        return 0;
    RECT r{0, 0, 0, 0};
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r,
              format | DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

} // namespace

std::string LabelOf(const std::string& text)
{
    // With no tab, find gives npos and substr(0, npos) keeps the whole text.
    return text.substr(0, text.find('\t'));
}

std::string AcceleratorOf(const std::string& text)
{
    const auto tab = text.find('\t');
    // Only text after the first tab counts; with no tab there is no accelerator.
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

PopupLayout LayOutPopup(const Menu& menu)
{
    PopupLayout layout;
    HDC hdc = CreateCompatibleDC(nullptr);
    int labelWidth = 0, acceleratorWidth = 0, textHeight = 0;
    {
        // Every accelerator and the labels of plain items are measured in the normal font; default
        // items' labels wait for the bold pass below, as bold text is wider.
        ScopedFont normal(hdc, CreateMenuFont(false));
        TEXTMETRICA tm{};
        GetTextMetricsA(hdc, &tm);
        textHeight = tm.tmHeight;
        for (const MenuItem& item : menu.items)
        {
            if (item.Separator())
                continue;
            acceleratorWidth =
                std::max(acceleratorWidth, TextWidth(hdc, AcceleratorOf(item.text), DT_NOPREFIX));
            if ((item.flags & MF_DEFAULT) == 0)
                labelWidth = std::max(labelWidth, TextWidth(hdc, LabelOf(item.text), 0));
        }
    }
    {
        ScopedFont bold(hdc, CreateMenuFont(true));
        for (const MenuItem& item : menu.items)
            if (!item.Separator() && (item.flags & MF_DEFAULT) != 0)
                labelWidth = std::max(labelWidth, TextWidth(hdc, LabelOf(item.text), 0));
    }
    DeleteDC(hdc);

    // Example: tmHeight 16 gives 16 + 4 = 20; if SM_CYMENU is 19, its 17 is smaller, so items are
    // 20 high.
    const int itemHeight = std::max(textHeight + kTextPadding, GetSystemMetrics(SM_CYMENU) - 2);
    layout.textOffset = kCheckColumn;
    // All accelerators start at one x, past the widest label.
    layout.acceleratorOffset = kCheckColumn + labelWidth + kAcceleratorGap;
    // Example: labels 80 and accelerators 40 wide give 17 + 80 + 12 + 40 + 17 = 166; with no
    // accelerators the gap is dropped too, giving 114.
    const int itemWidth = kCheckColumn + labelWidth +
                          (acceleratorWidth > 0 ? kAcceleratorGap + acceleratorWidth : 0) +
                          kArrowColumn;
    int y = kPopupFrame;
    for (const MenuItem& item : menu.items)
    {
        const int h = item.Separator() ? kSeparatorHeight : itemHeight;
        layout.items.push_back({kPopupFrame, y, kPopupFrame + itemWidth, y + h});
        y += h;
    }
    layout.size = {itemWidth + 2 * kPopupFrame, y + kPopupFrame};
    return layout;
}

// PtInRect leaves out right and bottom edges, so a point on the line between two items belongs to
// the lower one, and points in the frame give -1.
int PopupItemAt(const PopupLayout& layout, POINT client)
{
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        if (PtInRect(&layout.items[i], client))
            return static_cast<int>(i);
    return -1;
}

} // namespace orva::user::menus
