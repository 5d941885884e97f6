// The handle table of menus and the lookups every menu call shares.
#include "menu_table.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <cctype>
#include <cstdint>
#include <memory>

namespace orva::user
{
namespace
{

struct Slot
{
    std::unique_ptr<Menu> menu;
    // Starts at 1 and skips 0 when it wraps, so a handle always carries a generation from 1 to
    // 255. Bumping it on removal makes every earlier handle to this slot fail SlotOf's comparison
    // with the stored handle.
    std::uint8_t generation = 1;
};

// Slot 0 is never used. The tag keeps menu handles apart from window handles.
constexpr std::uintptr_t kTag = std::uintptr_t{0x4D} << 24;

// Made on first use with one empty slot already in it, so index 0 is taken and AddMenu never hands
// it out.
std::vector<Slot>& Slots()
{
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::size_t>& FreeSlots()
{
    static std::vector<std::size_t> free;
    return free;
}

// The tag sits in bits 24 and up, the generation in bits 16 to 23 and the index in bits 0 to 15.
// For example, index 5 at generation 2 gives 0x4D020005.
HMENU MakeHandle(std::size_t index, std::uint8_t generation)
{
    return reinterpret_cast<HMENU>(kTag | (std::uintptr_t{generation} << 16) |
                                   static_cast<std::uintptr_t>(index));
}

Slot* SlotOf(HMENU menu)
{
    const auto value = reinterpret_cast<std::uintptr_t>(menu);
    // Any value whose bits above the low 24 differ from the tag is refused here, including stray
    // high bits of a 64-bit pointer.
    if ((value & ~std::uintptr_t{0x00FFFFFF}) != kTag)
        return nullptr;
    const std::size_t index = value & 0xFFFF;
    auto& slots = Slots();
    // Index 0, indexes past the table and empty slots are refused. Comparing with the stored
    // handle refuses a handle whose generation is stale.
    if (index == 0 || index >= slots.size() || !slots[index].menu ||
        slots[index].menu->handle != menu)
        return nullptr;
    return &slots[index];
}

// The search is depth first and the first match wins. Popup items are searched into but never
// matched as commands. The depth cap of 32 stops a submenu loop from recursing forever.
bool FindByCommand(Menu& menu, UINT id, ItemRef& out, int depth)
{
    if (depth > 32)
        return false;
    for (std::size_t i = 0; i < menu.items.size(); ++i)
    {
        MenuItem& item = menu.items[i];
        if (!item.popup() && item.id == id)
        {
            out = {&menu, i};
            return true;
        }
        if (Menu* sub = LookUpMenu(item.submenu))
            if (FindByCommand(*sub, id, out, depth + 1))
                return true;
    }
    return false;
}

void DestroyTree(HMENU handle, int depth)
{
    Menu* menu = LookUpMenu(handle);
    if (menu == nullptr || depth > 32)
        return;
    // The submenu handles are gathered before the entry goes, because removing it destroys the
    // menu and its items. A submenu reached twice is stale the second time and is skipped.
    std::vector<HMENU> subs;
    for (const MenuItem& item : menu->items)
        if (item.submenu != nullptr)
            subs.push_back(item.submenu);
    RemoveMenuEntry(handle);
    for (HMENU sub : subs)
        DestroyTree(sub, depth + 1);
}

} // namespace

HMENU AddMenu(bool popup)
{
    auto& slots = Slots();
    std::size_t index;
    if (!FreeSlots().empty())
    {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    }
    else
    {
        // An index must fit the handle's 16 bits. Once 65536 slots (0 to 65535) exist and none is
        // free, no more menus can be made.
        if (slots.size() > 0xFFFF)
            return nullptr;
        index = slots.size();
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.menu = std::make_unique<Menu>();
    slot.menu->handle = MakeHandle(index, slot.generation);
    slot.menu->popup = popup;
    return slot.menu->handle;
}

void RemoveMenuEntry(HMENU menu)
{
    Slot* slot = SlotOf(menu);
    if (slot == nullptr)
        return;
    slot->menu.reset();
    // The generation 255 wraps to 0 and is moved on to 1.
    if (++slot->generation == 0)
        slot->generation = 1;
    // The freed index is reused last in, first out by the next AddMenu.
    FreeSlots().push_back(
        static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(menu) & 0xFFFF));
}

Menu* LookUpMenu(HMENU menu)
{
    Slot* slot = SlotOf(menu);
    return slot != nullptr ? slot->menu.get() : nullptr;
}

Menu* CheckedMenu(HMENU menu)
{
    Menu* m = LookUpMenu(menu);
    if (m == nullptr)
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    return m;
}

ItemRef FindItem(Menu& menu, UINT idOrPosition, UINT flags)
{
    ItemRef ref;
    if ((flags & MF_BYPOSITION) != 0)
    {
        if (idOrPosition < menu.items.size())
            ref = {&menu, idOrPosition};
        return ref;
    }
    FindByCommand(menu, idOrPosition, ref, 0);
    return ref;
}

void DestroyMenuTree(HMENU menu)
{
    DestroyTree(menu, 0);
}

char MnemonicOf(const std::string& text)
{
    // Only the text before a tab counts, and an ampersand as the last character is ignored. "Save
    // &As\tCtrl+S" gives 'a', "Fish && &Chips" gives 'c', and "Go\t&X" gives 0.
    for (std::size_t i = 0; i + 1 < text.size() && text[i] != '\t'; ++i)
        if (text[i] == '&')
        {
            if (text[i + 1] != '&')
                return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
            ++i; // "&&" is a plain ampersand
        }
    return 0;
}

} // namespace orva::user
