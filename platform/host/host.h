// The whole contract between the window system and a screen: top-level
// surfaces, input events, the clipboard's text, the screen's size, the time
// and waiting for input. A host (headless/, x11/) implements it;
// platform/win32/user is its only caller. No Windows or X types appear here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orva::host
{

struct Point
{
    int x = 0;
    int y = 0;
};

struct Size
{
    int width = 0;
    int height = 0;
};

// Pixels, right and bottom exclusive.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A top-level window's pixels as the window system holds them: 0x00RRGGBB,
// rows top to bottom, `width` pixels a row.
struct PixelView
{
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> pixels;
};

using SurfaceId = std::uint32_t;
inline constexpr SurfaceId kNoSurface = 0;
inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;

// What a top-level surface is to the desktop around it.
enum class SurfaceRole : std::uint8_t
{
    Main,  // a window of its own, with a taskbar entry
    Owned, // a box kept above its owner, off the taskbar
    Popup, // a popup menu: above everything, never focused, off the taskbar
};

enum class MouseButton : std::uint8_t
{
    Left,
    Right,
    Middle,
};

enum class EventKind : std::uint8_t
{
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text,     // characters typed, for hosts that report them apart from keys
    Close,    // the user asked to close `surface` (window manager's close)
    FocusIn,  // `surface` became the host's focused window
    FocusOut, // the host's focus left `surface`
    Minimize, // the user minimized `surface` from outside (taskbar)
    Restore,  // ... or restored it
    Moved,    // the desktop moved `surface`: `position` is its new top-left
};

struct Event
{
    EventKind kind = EventKind::MouseMove;
    std::uint32_t time = 0;         // the host's milliseconds when it happened
    SurfaceId surface = kNoSurface; // Close, FocusIn/Out, Minimize, Restore, Moved
    Point position;                 // mouse events and Moved: screen pixels
    MouseButton button = MouseButton::Left;
    int wheelDelta = 0;           // multiples of 120, positive away from the user
    std::uint16_t virtualKey = 0; // key events: a Windows virtual-key code
    std::uint16_t scanCode = 0;   // key events: the PC/AT set 1 scan code, 0 if unknown
    bool extendedKey = false;
    char text[8] = {}; // Text: UTF-8, NUL terminated
};

// A host. Every call comes from the window system's thread. Calls naming a
// surface the host does not know are ignored.
class Host
{
public:
    virtual ~Host() = default;

    virtual Size ScreenSize() const = 0;
    // Milliseconds since some fixed moment; wraps like GetTickCount.
    virtual std::uint32_t Milliseconds() const = 0;

    // A surface starts hidden, at `screenRect`, filled with black. `owner`
    // (kNoSurface for none) is the surface an Owned or Popup one belongs to.
    // kNoSurface when the host cannot make one.
    virtual SurfaceId CreateSurface(const Rect& screenRect, SurfaceRole role, SurfaceId owner) = 0;
    virtual void DestroySurface(SurfaceId surface) = 0;
    // Moves and sizes; pixels come with the next Present.
    virtual void MoveSurface(SurfaceId surface, const Rect& screenRect) = 0;
    virtual void ShowSurface(SurfaceId surface, bool shown) = 0;
    virtual void MinimizeSurface(SurfaceId surface, bool minimized) = 0;
    // The stacking of all surfaces, bottom first.
    virtual void StackSurfaces(std::span<const SurfaceId> bottomToTop) = 0;
    // The window system made this surface's window the active one, or keeps
    // it so after the desktop gave the keyboard elsewhere among the
    // program's windows: the desktop raises it and gives it the keyboard.
    virtual void ActivateSurface(SurfaceId surface) = 0;
    virtual void SetSurfaceTitle(SurfaceId surface, std::string_view title) = 0;
    // An icon picture a host may show for the surface (taskbar, switcher),
    // one for each size offered: its pixels are 0xAARRGGBB, alpha 0 where
    // the icon is transparent.
    virtual void SetSurfaceIcon(SurfaceId surface, const PixelView& icon) = 0;
    // The pixels inside `changed` (surface coordinates) are new; the rest of
    // `pixels` is as last presented.
    virtual void Present(SurfaceId surface, const PixelView& pixels,
                         std::span<const Rect> changed) = 0;

    // The next input event, waiting up to `timeoutMs` (0 polls, kWaitForever
    // waits for good). Nothing when the time ran out.
    virtual std::optional<Event> WaitEvent(std::uint32_t timeoutMs) = 0;

    // The desktop's clipboard, as text in UTF-8. Setting it makes the program
    // the clipboard's owner until another program takes it or this one ends.
    virtual void SetClipboardText(std::string_view utf8) = 0;
    // The clipboard's text; nothing when it holds none, when its owner gave
    // no answer within a second (or stopped for a second in the middle of
    // one), or when the text is larger than kClipboardTextLimit
    // (clipboard_prefix.h). Another program's text may be cut to its first
    // kClipboardUnitsKept UTF-16 units, all the window system keeps of it.
    virtual std::optional<std::string> ClipboardText() = 0;
    // What the clipboard holds, told without fetching another program's
    // text (the X host asks the owner for its list of targets once per
    // owner). A host that cannot tell says Unknown; the window system then
    // asks for the text.
    enum class ClipboardOffer : std::uint8_t
    {
        Unknown,
        Nothing,
        OwnText,   // what this program set last
        OtherText, // another program's
    };
    virtual ClipboardOffer OfferedOnClipboard() { return ClipboardOffer::Unknown; }

    // True once the program was asked from outside to end (a signal, the
    // desktop gone), which the host says by closing the windows as the
    // user would. A loop that holds the mouse itself, such as the caption's
    // drag without a window manager, ends at once rather than waiting for
    // the button to be let go.
    virtual bool EndRequested() const = 0;
};

// The host the window system talks to. One is active at a time; null brings
// back the built-in one without a screen (1024 x 768, real clock, no input).
void SetActiveHost(Host* host);
Host& ActiveHost();

// What lies at a screen point of a surface, as the window system sees it.
// A host whose desktop moves windows by themselves (the X host hands a drag
// of the caption to the window manager) asks here while it handles its
// events; the window system answers by hit-testing the window.
enum class SurfaceArea : std::uint8_t
{
    Other,
    Caption, // dragging here moves the window
};
using SurfaceAreaFinder = SurfaceArea (*)(SurfaceId surface, Point screen);
void SetSurfaceAreaFinder(SurfaceAreaFinder finder);
// Other while no finder is set.
SurfaceArea SurfaceAreaAt(SurfaceId surface, Point screen);

} // namespace orva::host
