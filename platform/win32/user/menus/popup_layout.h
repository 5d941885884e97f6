// Where the items of a popup menu lie in its window, in the classic metrics:
// a 3-pixel frame, string items as high as the menu font needs, thin
// separators, a column for check marks on the left and one for submenu arrows
// on the right, and accelerator texts (after a tab) in a column of their own.
#pragma once

#include "user/menus/menu_table.h"

#include <vector>

namespace orva::user::menus
{

struct PopupLayout
{
    SIZE size{};               // the popup window
    std::vector<RECT> items;   // client coordinates, one per item
    int textOffset = 0;        // from an item's left edge to its text
    int acceleratorOffset = 0; // from an item's left edge to its accelerator text
};

inline constexpr int kPopupFrame = 3;

PopupLayout LayOutPopup(const Menu& menu);
// The item under a client point, or -1.
int PopupItemAt(const PopupLayout& layout, POINT client);

// An item's text split at its tab: the label and the accelerator.
std::string LabelOf(const std::string& text);
std::string AcceleratorOf(const std::string& text);

} // namespace orva::user::menus
