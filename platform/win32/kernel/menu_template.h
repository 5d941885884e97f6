// Reads a menu template (RT_MENU, or the memory LoadMenuIndirect is given) in
// the standard form: a MENUITEMTEMPLATEHEADER, then nested MENUITEMTEMPLATE
// lists, each closed by its item with MF_END. Making menus from it is the
// window system's job.
#pragma once

#include "../windef.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orva::kernel
{

inline constexpr WORD kMenuTemplatePopup = 0x0010; // MF_POPUP
inline constexpr WORD kMenuTemplateEnd = 0x0080;   // MF_END
// Deeper nesting than this is refused, as the menus are walked no deeper.
inline constexpr int kMenuTemplateMaxDepth = 32;

struct MenuTemplateItem
{
    WORD options = 0; // mtOption as stored, without MF_END
    WORD id = 0;      // command items only; a popup item stores none
    std::u16string text;
    std::vector<MenuTemplateItem> children; // a popup's items

    bool Popup() const { return (options & kMenuTemplatePopup) != 0; }
};

// The top-level items. A list also ends where the data does at an item's
// boundary, as the compiler writes nothing for an empty popup. Fails on a
// version other than 0 (extended templates are not read), an item cut off,
// or nesting deeper than kMenuTemplateMaxDepth.
std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const BYTE> data);

} // namespace orva::kernel
