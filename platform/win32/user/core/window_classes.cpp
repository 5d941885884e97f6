// RegisterClass and friends: the class table, looked up by name or atom.
#include "user/core/window_classes.h"

#include "user/core/window_system.h"
#include "user/core/window_table.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>

namespace orva::user
{
namespace
{

// The class table is made on first call, and a std::list keeps each WindowClass at a fixed address
// while others are added or erased. That matters because FindClass hands out pointers into it, and
// a class's menuName can point into its own menuNameText.
std::list<WindowClass>& Classes()
{
    static std::list<WindowClass> classes;
    return classes;
}

// String-named classes take atoms counting up from here; "#number" keys are only accepted below
// this value.
ATOM g_nextAtom = 0xC000;

// A class name is an integer atom (MAKEINTATOM or "#number") or a string
// compared without regard to case.
struct ClassKey
{
    ATOM atom = 0;
    std::string name;
};

// Puts an integer form in key.atom and anything else in key.name. It is false for null, atom 0, an
// empty name or a name over 256 characters. Example: "#12" gives atom 12, while "#12a" stops at
// 'a', fails the end check and becomes the string name "#12a".
bool ParseKey(LPCSTR name, ClassKey& key)
{
    if (name == nullptr)
        return false;
    if (IS_INTRESOURCE(name))
    {
        key.atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        return key.atom != 0;
    }
    if (name[0] == '#' && name[1] != '\0')
    {
        unsigned long value = 0;
        const char* p = name + 1;
        // The loop stops once value passes 0xFFFF, so a long run of digits cannot overflow and is
        // then kept as a name.
        for (; *p >= '0' && *p <= '9' && value <= 0xFFFF; ++p)
            value = value * 10 + static_cast<unsigned long>(*p - '0');
        // "#0" and "#49152" or above are also kept as string names.
        if (*p == '\0' && value > 0 && value < 0xC000)
        {
            key.atom = static_cast<ATOM>(value);
            return true;
        }
    }
    key.name = name;
    return !key.name.empty() && key.name.size() <= 256;
}

// Each byte goes to std::tolower as unsigned char, so bytes above 127 are never passed as negative
// values.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y)
                      {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

// A key by atom also matches string-named classes through their assigned atom. A key by name never
// matches a class registered by atom alone.
bool Matches(const WindowClass& c, const ClassKey& key)
{
    if (key.name.empty())
        return c.atom == key.atom;
    return !c.name.empty() && SameName(c.name, key.name);
}

// The system classes are registered on the first lookup or registration. done is set before the
// call, so RegisterSystemClass, reached from controls::RegisterSystemClasses, does not start it
// again.
void EnsureSystemClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    controls::RegisterSystemClasses();
}

// A class of the same instance returns at once; otherwise a global class beats a system one.
// Another module's private class is used only when exactModule is false. Among matches of one
// kind, the last in the table wins.
WindowClass* Find(const ClassKey& key, HINSTANCE instance, bool exactModule)
{
    EnsureSystemClasses();
    WindowClass* global = nullptr;
    WindowClass* system = nullptr;
    WindowClass* otherModule = nullptr;
    for (WindowClass& c : Classes())
    {
        if (!Matches(c, key))
            continue;
        if (c.system)
            system = &c;
        else if (c.instance == instance)
            return &c;
        else if ((c.style & CS_GLOBALCLASS) != 0)
            global = &c;
        else
            otherModule = &c;
    }
    if (global != nullptr)
        return global;
    if (system != nullptr)
        return system;
    // A program that passes no instance handle still finds its own classes.
    return exactModule ? nullptr : otherModule;
}

// A system class clashes only with another system class, and an application class only with one of
// the same instance. So a program may reuse a system class's name, and Find then prefers the
// program's own class.
ATOM Register(const WNDCLASSEXA& wc, bool system)
{
    EnsureSystemClasses();
    ClassKey key;
    if (!ParseKey(wc.lpszClassName, key) || wc.cbWndExtra < 0 || wc.cbClsExtra < 0 ||
        wc.cbWndExtra > 40000 || wc.cbClsExtra > 40000)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const WindowClass& c : Classes())
        if (Matches(c, key) && (c.system == system) && (system || c.instance == wc.hInstance))
        {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    WindowClass c;
    c.name = key.name;
    // Atom-only classes keep their atom; string-named ones take the next counter value.
    c.atom = key.name.empty() ? key.atom : g_nextAtom++;
    c.style = wc.style;
    c.proc = wc.lpfnWndProc;
    c.wndExtra = wc.cbWndExtra;
    c.classExtra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
    c.instance = system ? nullptr : wc.hInstance;
    c.icon = wc.hIcon;
    c.smallIcon = wc.hIconSm;
    c.cursor = wc.hCursor;
    c.background = wc.hbrBackground;
    // A string menu name is copied, and menuName is pointed at the copy only after push_back. Set
    // earlier, it would point at the buffer of the local that was moved from.
    if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName))
        c.menuNameText = wc.lpszMenuName;
    else
        c.menuName = wc.lpszMenuName;
    c.system = system;
    Classes().push_back(std::move(c));
    WindowClass& added = Classes().back();
    if (!added.menuNameText.empty())
        added.menuName = added.menuNameText.c_str();
    return added.atom;
}

// lpszClassName points into the class's own name, so it is good only while the class stays
// registered. cbSize is left as the caller set it.
void Fill(const WindowClass& c, WNDCLASSEXA& wc)
{
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.cbClsExtra = static_cast<int>(c.classExtra.size());
    wc.cbWndExtra = c.wndExtra;
    wc.hInstance = c.instance;
    wc.hIcon = c.icon;
    wc.hCursor = c.cursor;
    wc.hbrBackground = c.background;
    wc.lpszMenuName = c.menuName;
    wc.lpszClassName = c.name.empty() ? MAKEINTATOM(c.atom) : c.name.c_str();
    wc.hIconSm = c.smallIcon;
}

WindowClass* ClassOf(HWND hwnd)
{
    Window* w = CheckedWindow(hwnd);
    return w != nullptr ? w->windowClass : nullptr;
}

} // namespace

// Unlike GetClassInfoExA, this lookup lets a caller with the wrong or no instance still find
// another module's class.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance)
{
    ClassKey key;
    WindowClass* c = ParseKey(name, key) ? Find(key, instance, false) : nullptr;
    if (c == nullptr)
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return c;
}

ATOM RegisterSystemClass(const WNDCLASSEXA& wc)
{
    return Register(wc, true);
}

} // namespace orva::user

using namespace orva::user;

// Only the exact WNDCLASSEXA size is accepted.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* lpWndClass)
{
    if (lpWndClass == nullptr || lpWndClass->cbSize != sizeof(WNDCLASSEXA))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*lpWndClass, false);
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass)
{
    if (lpWndClass == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The zeroed struct leaves hIconSm null, since WNDCLASSA has no small icon.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = lpWndClass->style;
    wc.lpfnWndProc = lpWndClass->lpfnWndProc;
    wc.cbClsExtra = lpWndClass->cbClsExtra;
    wc.cbWndExtra = lpWndClass->cbWndExtra;
    wc.hInstance = lpWndClass->hInstance;
    wc.hIcon = lpWndClass->hIcon;
    wc.hCursor = lpWndClass->hCursor;
    wc.hbrBackground = lpWndClass->hbrBackground;
    wc.lpszMenuName = lpWndClass->lpszMenuName;
    wc.lpszClassName = lpWndClass->lpszClassName;
    return Register(wc, false);
}

// Only an application class of exactly hInstance can be removed, and the first match is the one
// erased. It is refused while its window count is above zero.
BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance)
{
    ClassKey key;
    if (ParseKey(lpClassName, key))
    {
        auto& classes = Classes();
        for (auto it = classes.begin(); it != classes.end(); ++it)
        {
            if (it->system || !Matches(*it, key) || it->instance != hInstance)
                continue;
            if (it->windows > 0)
            {
                SetLastError(ERROR_CLASS_HAS_WINDOWS);
                return FALSE;
            }
            classes.erase(it);
            return TRUE;
        }
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}

BOOL WINAPI GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx)
{
    ClassKey key;
    if (lpwcx == nullptr || !ParseKey(lpszClass, key))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // exactModule is true here, so another module's private class is reported as not existing.
    WindowClass* c = Find(key, hInstance, true);
    if (c == nullptr)
    {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    Fill(*c, *lpwcx);
    // Returns the atom as a BOOL, as the real call does.
    return c->atom;
}

// The small icon is dropped, and the atom from GetClassInfoExA is passed through as the result.
BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass)
{
    if (lpWndClass == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    const BOOL found = GetClassInfoExA(hInstance, lpClassName, &wc);
    if (!found)
        return FALSE;
    lpWndClass->style = wc.style;
    lpWndClass->lpfnWndProc = wc.lpfnWndProc;
    lpWndClass->cbClsExtra = wc.cbClsExtra;
    lpWndClass->cbWndExtra = wc.cbWndExtra;
    lpWndClass->hInstance = wc.hInstance;
    lpWndClass->hIcon = wc.hIcon;
    lpWndClass->hCursor = wc.hCursor;
    lpWndClass->hbrBackground = wc.hbrBackground;
    lpWndClass->lpszMenuName = wc.lpszMenuName;
    lpWndClass->lpszClassName = wc.lpszClassName;
    return found;
}

// An atom-only class is named "#" followed by the decimal atom. The name is cut to nMaxCount - 1
// characters and the copied count is returned. Example: "Edit" with nMaxCount 3 copies "Ed" and
// returns 2.
int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    WindowClass* c = ClassOf(hWnd);
    if (c == nullptr)
        return 0;
    if (lpClassName == nullptr || nMaxCount <= 0)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string name = c->name.empty() ? '#' + std::to_string(c->atom) : c->name;
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(nMaxCount - 1));
    std::memcpy(lpClassName, name.data(), n);
    lpClassName[n] = '\0';
    return static_cast<int>(n);
}

namespace
{

// When it returns true, exactly one slot is set: pointerSlot for handle and procedure fields,
// styleSlot for the style. The pointer fields are read and written as ULONG_PTR.
bool ClassLong(WindowClass& c, int index, ULONG_PTR*& pointerSlot, UINT*& styleSlot)
{
    pointerSlot = nullptr;
    styleSlot = nullptr;
    switch (index)
    {
    case GCLP_HBRBACKGROUND:
        pointerSlot = reinterpret_cast<ULONG_PTR*>(&c.background);
        return true;
    case GCLP_HCURSOR:
        pointerSlot = reinterpret_cast<ULONG_PTR*>(&c.cursor);
        return true;
    case GCLP_HICON:
        pointerSlot = reinterpret_cast<ULONG_PTR*>(&c.icon);
        return true;
    case GCLP_HICONSM:
        pointerSlot = reinterpret_cast<ULONG_PTR*>(&c.smallIcon);
        return true;
    case GCLP_WNDPROC:
        pointerSlot = reinterpret_cast<ULONG_PTR*>(&c.proc);
        return true;
    case GCL_STYLE:
        styleSlot = &c.style;
        return true;
    default:
        return false;
    }
}

} // namespace

// Read-only indexes are answered first, then the ClassLong fields. After that, any non-negative
// index whose whole ULONG_PTR fits in the class extra bytes works. Example: with 8 extra bytes and
// an 8-byte ULONG_PTR, only index 0 passes.
ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int nIndex)
{
    WindowClass* c = ClassOf(hWnd);
    if (c == nullptr)
        return 0;
    switch (nIndex)
    {
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA:
        return c->classExtra.size();
    case GCW_ATOM:
        return c->atom;
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCLP_MENUNAME:
        return reinterpret_cast<ULONG_PTR>(c->menuName);
    default:
        break;
    }
    ULONG_PTR* pointer;
    UINT* style;
    if (ClassLong(*c, nIndex, pointer, style))
        return pointer != nullptr ? *pointer : *style;
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) + sizeof(ULONG_PTR) <= c->classExtra.size())
    {
        ULONG_PTR value;
        std::memcpy(&value, c->classExtra.data() + nIndex, sizeof(value));
        return value;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// The read-only indexes have no slot in ClassLong and are negative. Setting them fails both paths
// and returns 0 with ERROR_INVALID_INDEX.
ULONG_PTR WINAPI SetClassLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowClass* c = ClassOf(hWnd);
    if (c == nullptr)
        return 0;
    ULONG_PTR* pointer;
    UINT* style;
    if (ClassLong(*c, nIndex, pointer, style))
    {
        ULONG_PTR old;
        if (pointer != nullptr)
        {
            old = *pointer;
            *pointer = static_cast<ULONG_PTR>(dwNewLong);
        }
        else
        {
            old = *style;
            *style = static_cast<UINT>(dwNewLong);
        }
        return old;
    }
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) + sizeof(ULONG_PTR) <= c->classExtra.size())
    {
        ULONG_PTR old;
        std::memcpy(&old, c->classExtra.data() + nIndex, sizeof(old));
        std::memcpy(c->classExtra.data() + nIndex, &dwNewLong, sizeof(dwNewLong));
        return old;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// The value is cut to 32 bits after a pointer-sized read, so an extra-byte index needs room for a
// full ULONG_PTR.
DWORD WINAPI GetClassLongA(HWND hWnd, int nIndex)
{
    return static_cast<DWORD>(GetClassLongPtrA(hWnd, nIndex));
}

DWORD WINAPI SetClassLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    return static_cast<DWORD>(SetClassLongPtrA(hWnd, nIndex, dwNewLong));
}
