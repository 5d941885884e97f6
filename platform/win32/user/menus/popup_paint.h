// Drawing an open popup menu in the classic look: a raised frame, items in
// the menu font with their mnemonics underlined, the selected item in the
// highlight colours, grayed items embossed, etched separators, check marks
// and submenu arrows.
#pragma once

#include "user/menus/popup_layout.h"

namespace orva::user::menus
{

void PaintPopup(HDC hdc, const Menu& menu, const PopupLayout& layout, int selected);

} // namespace orva::user::menus
