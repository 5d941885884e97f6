// LoadMenu and LoadMenuIndirect: a menu bar and its popups made from a
// standard menu template, item by item through the calls a program would use.
#include "user/menus/menus.h"

#include "kernel/ansi_text.h"
#include "kernel/menu_template.h"
#include "kernel/resource_bytes.h"
#include "kernel/winbase.h"
#include "winerror.h"

using namespace orva;

namespace
{

// What a template's mtOption may say of an item here. Owner-drawn items are
// made as plain strings: popup menus draw every item themselves.
constexpr UINT kTemplateOptions =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

bool AddItems(HMENU menu, const std::vector<kernel::MenuTemplateItem>& items)
{
    for (const kernel::MenuTemplateItem& item : items)
    {
        const UINT flags = item.options & kTemplateOptions;
        const std::string text = kernel::ToAnsi(item.text);
        if (item.Popup())
        {
            HMENU sub = CreatePopupMenu();
            if (sub == nullptr)
                return false;
            if (!AddItems(sub, item.children) ||
                !AppendMenuA(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str()))
            {
                DestroyMenu(sub);
                return false;
            }
        }
        // MENUITEM SEPARATOR compiles to an item without text.
        else if (!AppendMenuA(menu, text.empty() ? flags | MF_SEPARATOR : flags | MF_STRING,
                              item.id, text.empty() ? nullptr : text.c_str()))
            return false;
    }
    return true;
}

HMENU MenuFromTemplate(std::span<const BYTE> bytes)
{
    const auto items = kernel::ParseMenuTemplate(bytes);
    if (!items)
    {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    HMENU menu = CreateMenu();
    if (menu == nullptr)
        return nullptr;
    if (!AddItems(menu, *items))
    {
        const DWORD error = GetLastError();
        DestroyMenu(menu);
        SetLastError(error);
        return nullptr;
    }
    return menu;
}

} // namespace

HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName)
{
    const std::span<const BYTE> bytes = orva::kernel::ResourceBytes(hInstance, lpMenuName, RT_MENU);
    if (bytes.data() == nullptr)
        return nullptr;
    return MenuFromTemplate(bytes);
}

HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA* lpMenuTemplate)
{
    if (lpMenuTemplate == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return MenuFromTemplate(kernel::TemplateBytesAt(nullptr, lpMenuTemplate));
}
