// The clipboard. The program has one, a list of global memory blocks by
// format; the desktop's clipboard stands behind it, through the host, as text.
//
// The desktop is told at CloseClipboard, once per session that changed the
// clipboard, rather than at each SetClipboardData: while the clipboard is
// open no other program can open it to read, so no one can tell the two
// apart, and text set in several formats goes out once. The desktop is asked
// the first time a session looks at the clipboard and not again until it
// closes (a call made with the clipboard closed asks each time): while its
// text is what the program last left there, the program's own blocks stand;
// otherwise another program has taken the clipboard, and its text replaces
// them, with no window of ours the owner.
#include "user/core/clipboard_text.h"
#include "user/core/window_system.h"

#include "host/clipboard_prefix.h"
#include "host/host.h"
#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace orva::user;

struct Entry
{
    UINT format = 0;
    HGLOBAL data = nullptr;
    bool synthesized = false; // made here from another text format, on demand
};

struct Clipboard
{
    bool open = false;
    HWND openedBy = nullptr;
    HWND owner = nullptr;
    std::vector<Entry> entries; // in the order they were placed

    bool askedDesktopThisSession = false;
    bool changedThisSession = false;
    // The desktop's text when `entries` last matched it; unknown at first.
    bool knowsDesktop = false;
    std::optional<std::string> desktopText;
};

Clipboard& State()
{
    static Clipboard clipboard;
    return clipboard;
}

// Where each text format is made from when it is not on the clipboard itself.
constexpr std::array<UINT, 2> SourcesOf(UINT format)
{
    switch (format)
    {
    case CF_TEXT:
        return {CF_UNICODETEXT, CF_OEMTEXT};
    case CF_OEMTEXT:
        return {CF_UNICODETEXT, CF_TEXT};
    default:
        return {CF_TEXT, CF_OEMTEXT};
    }
}

constexpr std::array<UINT, 3> kTextFormats = {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT};
// The text the desktop is given, best first.
constexpr std::array<UINT, 3> kDesktopOrder = {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT};

bool IsPrivateFormat(UINT format)
{
    return format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST;
}

Entry* Find(UINT format, bool placedOnly = false)
{
    for (Entry& entry : State().entries)
        if (entry.format == format && !(placedOnly && entry.synthesized))
            return &entry;
    return nullptr;
}

void FreeData(const Entry& entry)
{
    if (!IsPrivateFormat(entry.format))
        GlobalFree(entry.data);
}

// Frees what the clipboard held and tells its former owner, once the state
// is whole again: the owner may use the clipboard while it handles that.
void Discard(const std::vector<Entry>& entries, HWND formerOwner)
{
    for (const Entry& entry : entries)
        FreeData(entry);
    if (formerOwner != nullptr && IsLiveWindow(formerOwner))
        SendMessageA(formerOwner, WM_DESTROYCLIPBOARD, 0, 0);
}

void DropSynthesized()
{
    std::vector<Entry>& entries = State().entries;
    const auto made = std::stable_partition(entries.begin(), entries.end(),
                                            [](const Entry& e) { return !e.synthesized; });
    for (auto it = made; it != entries.end(); ++it)
        FreeData(*it);
    entries.erase(made, entries.end());
}

// Another program's text is kept only as far as a paste can use it (the
// host may have cut it already), and one too large to read is none.
void AdoptDesktopText(std::optional<std::string> text)
{
    Clipboard& s = State();
    std::vector<Entry> old = std::exchange(s.entries, {});
    const HWND formerOwner = std::exchange(s.owner, nullptr);
    s.knowsDesktop = true;
    s.desktopText = std::move(text);
    if (s.desktopText && s.desktopText->size() <= orva::host::kClipboardTextLimit)
    {
        const std::u16string kept = FromDesktopText(orva::host::ClipboardPrefixOf(*s.desktopText));
        if (HGLOBAL block = MakeTextBlock(kept, CF_UNICODETEXT))
            s.entries.push_back({CF_UNICODETEXT, block, false});
    }
    Discard(old, formerOwner);
}

// The desktop is asked once a session, and at every call made with the
// clipboard closed; a call that is to ask counts as asking.
bool DesktopAlreadyAsked()
{
    Clipboard& s = State();
    if (s.open && s.askedDesktopThisSession)
        return true;
    if (s.open)
        s.askedDesktopThisSession = true;
    return false;
}

void SyncWith(std::optional<std::string> text)
{
    Clipboard& s = State();
    if (s.knowsDesktop && text == s.desktopText)
        return;
    AdoptDesktopText(std::move(text));
}

// Brings the clipboard up to date with the desktop's before the program
// looks at it.
void SyncWithDesktop()
{
    if (!DesktopAlreadyAsked())
        SyncWith(orva::host::ActiveHost().ClipboardText());
}

std::optional<std::u16string> BestText()
{
    for (const UINT format : kDesktopOrder)
        if (const Entry* entry = Find(format, true))
            if (auto text = ReadTextBlock(entry->data, format))
                return text;
    return std::nullopt;
}

// The desktop has no empty clipboard, so a clipboard emptied of text leaves
// an empty text there, which pastes as nothing, as an empty clipboard would.
void TellDesktop()
{
    Clipboard& s = State();
    const std::optional<std::u16string> text = BestText();
    std::string utf8 = text ? ToDesktopText(*text) : std::string();
    orva::host::ActiveHost().SetClipboardText(utf8);
    s.knowsDesktop = true;
    s.desktopText = std::move(utf8);
}

bool CanSynthesize(UINT format)
{
    if (!IsTextFormat(format))
        return false;
    const auto sources = SourcesOf(format);
    return std::any_of(sources.begin(), sources.end(),
                       [](UINT source) { return Find(source, true) != nullptr; });
}

HGLOBAL Synthesize(UINT format)
{
    if (!IsTextFormat(format))
        return nullptr;
    for (const UINT source : SourcesOf(format))
    {
        const Entry* entry = Find(source, true);
        if (entry == nullptr)
            continue;
        const std::optional<std::u16string> text = ReadTextBlock(entry->data, source);
        if (!text)
            continue;
        HGLOBAL block = MakeTextBlock(*text, format);
        if (block != nullptr)
            State().entries.push_back({format, block, true});
        return block;
    }
    return nullptr;
}

// What EnumClipboardFormats walks: the formats as they were placed, then the
// text formats that can be made from them.
std::vector<UINT> AvailableFormats()
{
    std::vector<UINT> formats;
    for (const Entry& entry : State().entries)
        if (!entry.synthesized)
            formats.push_back(entry.format);
    for (const UINT format : kTextFormats)
        if (Find(format, true) == nullptr && CanSynthesize(format))
            formats.push_back(format);
    return formats;
}

bool CheckOpen()
{
    if (State().open)
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

} // namespace

BOOL WINAPI OpenClipboard(HWND hWndNewOwner)
{
    if (hWndNewOwner != nullptr && !CheckLiveWindow(hWndNewOwner))
        return FALSE;
    Clipboard& s = State();
    if (s.open)
    {
        if (s.openedBy == hWndNewOwner)
            return TRUE;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.open = true;
    s.openedBy = hWndNewOwner;
    s.askedDesktopThisSession = false;
    s.changedThisSession = false;
    return TRUE;
}

BOOL WINAPI CloseClipboard()
{
    if (!CheckOpen())
        return FALSE;
    Clipboard& s = State();
    s.open = false;
    s.openedBy = nullptr;
    if (s.changedThisSession)
        TellDesktop();
    return TRUE;
}

BOOL WINAPI EmptyClipboard()
{
    if (!CheckOpen())
        return FALSE;
    Clipboard& s = State();
    // What the desktop holds no longer matters: the program replaces it.
    s.askedDesktopThisSession = true;
    s.changedThisSession = true;
    const std::vector<Entry> old = std::exchange(s.entries, {});
    const HWND formerOwner = std::exchange(s.owner, s.openedBy);
    Discard(old, formerOwner);
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem)
{
    if (!CheckOpen())
        return nullptr;
    SyncWithDesktop();
    Clipboard& s = State();
    // Opened without a window, EmptyClipboard leaves no owner, and without
    // an owner nothing can be placed.
    if (s.openedBy == nullptr || s.owner != s.openedBy)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (uFormat == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // No delayed rendering (WM_RENDERFORMAT) here: the data comes at once.
    if (hMem == nullptr)
    {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // Text made from the old data would not match the new. Dropped first, so
    // that a block GetClipboardData made is stale here like anywhere else.
    DropSynthesized();
    // Only memory objects; GDI objects (CF_BITMAP and the like) are refused.
    if (GlobalFlags(hMem) == GMEM_INVALID_HANDLE)
        return nullptr;
    s.changedThisSession = true;
    if (Entry* entry = Find(uFormat))
    {
        if (entry->data != hMem)
            FreeData(std::exchange(*entry, {uFormat, hMem, false}));
        return hMem;
    }
    s.entries.push_back({uFormat, hMem, false});
    return hMem;
}

HANDLE WINAPI GetClipboardData(UINT uFormat)
{
    if (!CheckOpen())
        return nullptr;
    SyncWithDesktop();
    if (const Entry* entry = Find(uFormat))
        return entry->data;
    return Synthesize(uFormat);
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    // Whether another program offers text is told without fetching it, so a
    // menu that grays Paste opens at once whatever lies on the clipboard.
    const Clipboard& s = State();
    if (IsTextFormat(format) && !(s.open && s.askedDesktopThisSession))
    {
        using Offer = orva::host::Host::ClipboardOffer;
        switch (orva::host::ActiveHost().OfferedOnClipboard())
        {
        case Offer::Nothing:
            DesktopAlreadyAsked();
            SyncWith(std::nullopt);
            return FALSE;
        case Offer::OtherText:
            return TRUE;
        default:
            break;
        }
    }
    SyncWithDesktop();
    return Find(format) != nullptr || CanSynthesize(format);
}

int WINAPI CountClipboardFormats()
{
    SyncWithDesktop();
    return static_cast<int>(AvailableFormats().size());
}

UINT WINAPI EnumClipboardFormats(UINT format)
{
    if (!CheckOpen())
        return 0;
    SyncWithDesktop();
    const std::vector<UINT> formats = AvailableFormats();
    auto next = formats.begin();
    if (format != 0)
    {
        next = std::find(formats.begin(), formats.end(), format);
        if (next != formats.end())
            ++next;
    }
    SetLastError(ERROR_SUCCESS);
    return next == formats.end() ? 0 : *next;
}

HWND WINAPI GetClipboardOwner()
{
    SyncWithDesktop();
    const HWND owner = State().owner;
    return owner != nullptr && IsLiveWindow(owner) ? owner : nullptr;
}

HWND WINAPI GetOpenClipboardWindow()
{
    return State().open ? State().openedBy : nullptr;
}
