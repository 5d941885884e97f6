// The handle table of windows and the relations between entries.
#include "window_table.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>

namespace orva::user
{
namespace
{

// One table entry. The generation counts how often the slot has been refilled, so a handle kept
// from an earlier occupant no longer matches.
struct Slot
{
    std::unique_ptr<Window> window;
    // Starts at 1 and is raised by RemoveWindow; 0 is skipped so that no issued handle has a zero
    // generation.
    std::uint16_t generation = 1;
};

// Slot 0 is never used, so no window handle is a small integer.
std::vector<Slot>& Slots()
{
    // Created holding one empty slot, so index 0 is taken from the start and AddWindow's first
    // window gets index 1.
    static std::vector<Slot> slots(1);
    return slots;
}

// Indices freed by RemoveWindow. AddWindow takes from the back, so the slot freed most recently is
// reused first.
std::vector<std::size_t>& FreeSlots()
{
    static std::vector<std::size_t> free;
    return free;
}

// The index goes in the low 16 bits and the generation in the next 16. For example, index 3 with
// generation 2 gives 0x00020003. LookUpWindow decodes only 16 bits of index.
HWND MakeHandle(std::size_t index, std::uint16_t generation)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(index) |
                                  (static_cast<std::uintptr_t>(generation) << 16));
}

// Index 0 is the reserved slot, which LookUpWindow rejects, so this handle never resolves to a
// table entry.
constexpr std::uintptr_t kDesktopValue = 0x00010000; // index 0, generation 1

} // namespace

HWND DesktopHandle()
{
    return reinterpret_cast<HWND>(kDesktopValue);
}

// The new handle carries the slot's current generation, which is already past that of any earlier
// occupant. The Window is returned with only its handle set.
Window& AddWindow()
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
        index = slots.size();
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.window = std::make_unique<Window>();
    slot.window->handle = MakeHandle(index, slot.generation);
    return *slot.window;
}

// Only the index is decoded. Index 0, an index past the table or an empty slot leaves everything
// unchanged.
void RemoveWindow(HWND hwnd)
{
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    const std::size_t index = value & 0xFFFF;
    auto& slots = Slots();
    if (index == 0 || index >= slots.size() || slots[index].window == nullptr)
        return;
    slots[index].window.reset();
    // Generation 0 never names a window, so skip it on wrap-around.
    if (++slots[index].generation == 0)
        slots[index].generation = 1;
    FreeSlots().push_back(index);
}

// Both parts must match. If slot 3 held 0x00010003 and was freed once, its generation is now 2, so
// 0x00010003 fails and only 0x00020003 resolves. Values with bits above 32 are rejected before
// decoding.
Window* LookUpWindow(HWND hwnd)
{
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    if ((value >> 32) != 0)
        return nullptr;
    const std::size_t index = value & 0xFFFF;
    const auto generation = static_cast<std::uint16_t>(value >> 16);
    auto& slots = Slots();
    if (index == 0 || index >= slots.size())
        return nullptr;
    Slot& slot = slots[index];
    if (slot.window == nullptr || slot.generation != generation)
        return nullptr;
    return slot.window.get();
}

Window* CheckedWindow(HWND hwnd)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

std::vector<HWND>& TopLevelWindows()
{
    static std::vector<HWND> list;
    return list;
}

// A window whose parent handle does not resolve, whether null or the desktop handle, is put with
// the top-level windows.
std::vector<HWND>& SiblingList(const Window& w)
{
    if (Window* parent = LookUpWindow(w.parent))
        return parent->children;
    return TopLevelWindows();
}

std::size_t LiveWindows()
{
    const auto& slots = Slots();
    return static_cast<std::size_t>(std::count_if(
        slots.begin(), slots.end(), [](const Slot& s) { return s.window != nullptr; }));
}

// Climbs parents until one no longer resolves; a window without a live parent is its own top
// level.
Window& TopLevelOf(Window& w)
{
    Window* at = &w;
    while (Window* parent = LookUpWindow(at->parent))
        at = parent;
    return *at;
}

// Strict: the walk starts at the parent, so a window is never its own descendant.
bool IsDescendant(const Window& ancestor, const Window& w)
{
    for (Window* at = LookUpWindow(w.parent); at != nullptr; at = LookUpWindow(at->parent))
        if (at == &ancestor)
            return true;
    return false;
}

// Each window's rectangles are kept in its parent's client coordinates, and top-level ones in
// screen coordinates; the recursion adds every ancestor's client origin.
POINT ClientOriginOnScreen(const Window& w)
{
    POINT p{w.client.left, w.client.top};
    if (Window* parent = LookUpWindow(w.parent))
    {
        const POINT base = ClientOriginOnScreen(*parent);
        p.x += base.x;
        p.y += base.y;
    }
    return p;
}

POINT WindowOriginOnScreen(const Window& w)
{
    POINT p{w.window.left, w.window.top};
    if (Window* parent = LookUpWindow(w.parent))
    {
        const POINT base = ClientOriginOnScreen(*parent);
        p.x += base.x;
        p.y += base.y;
    }
    return p;
}

// For example, a top-level window at (100, 50) on the screen and a child whose window origin is at
// (130, 90) give (30, 40).
POINT WindowOriginInSurface(const Window& w)
{
    Window& top = TopLevelOf(const_cast<Window&>(w));
    const POINT mine = WindowOriginOnScreen(w);
    const POINT base = WindowOriginOnScreen(top);
    return {mine.x - base.x, mine.y - base.y};
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// WS_VISIBLE must be set on the window and on every ancestor that resolves; one hidden ancestor
// hides the whole branch.
bool IsStyleVisible(const Window& w)
{
    for (const Window* at = &w; at != nullptr; at = LookUpWindow(at->parent))
        if ((at->style & WS_VISIBLE) == 0)
            return false;
    return true;
}

// This adds one more rule to IsStyleVisible: a minimized top-level window hides all of its
// descendants, even though their own styles are unchanged.
bool IsShowing(const Window& w)
{
    if (!IsStyleVisible(w))
        return false;
    return (TopLevelOf(const_cast<Window&>(w)).style & WS_MINIMIZE) == 0;
}

} // namespace orva::user
