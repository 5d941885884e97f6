// The host on Xlib: one X window per top-level surface, where the window
// system puts it, in the role the desktop knows it by (a taskbar window, a
// box transient for its owner, an override-redirect popup menu with the
// input grabbed); the caption's drag handed to the window manager; the
// CLIPBOARD selection; every surface magnified by a whole factor and input
// mapped back. The frame, caption and menus are the window system's own
// drawing: this host only shows pixels and passes input. The display is
// opened before the program runs; when the server goes away, every call
// still works on the host's own records, and the program is ended as by a
// signal.
#pragma once

#include "host/host.h"

namespace orva::host
{
// Xlib defines FocusIn and FocusOut as its own event numbers; below its
// header the host's events go by these names.
inline constexpr EventKind kFocusInEvent = EventKind::FocusIn;
inline constexpr EventKind kFocusOutEvent = EventKind::FocusOut;
} // namespace orva::host

#include <X11/Xlib.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orva::host
{

// The atoms the host uses: each one's name in X11Host::AtomName and the
// string the server knows it by.
#define ORVA_X11_ATOMS(ATOM)                                                                       \
    ATOM(kWmProtocols, "WM_PROTOCOLS")                                                             \
    ATOM(kWmDeleteWindow, "WM_DELETE_WINDOW")                                                      \
    ATOM(kWmState, "WM_STATE")                                                                     \
    ATOM(kNetWmPing, "_NET_WM_PING")                                                               \
    ATOM(kNetWmPid, "_NET_WM_PID")                                                                 \
    ATOM(kNetWmName, "_NET_WM_NAME")                                                               \
    ATOM(kNetWmIcon, "_NET_WM_ICON")                                                               \
    ATOM(kNetWmWindowType, "_NET_WM_WINDOW_TYPE")                                                  \
    ATOM(kNetWmWindowTypeNormal, "_NET_WM_WINDOW_TYPE_NORMAL")                                     \
    ATOM(kNetWmWindowTypeDialog, "_NET_WM_WINDOW_TYPE_DIALOG")                                     \
    ATOM(kNetWmWindowTypePopupMenu, "_NET_WM_WINDOW_TYPE_POPUP_MENU")                              \
    ATOM(kNetWmState, "_NET_WM_STATE")                                                             \
    ATOM(kNetWmStateSkipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR")                                     \
    ATOM(kNetWmMoveResize, "_NET_WM_MOVERESIZE")                                                   \
    ATOM(kNetActiveWindow, "_NET_ACTIVE_WINDOW")                                                   \
    ATOM(kNetSupported, "_NET_SUPPORTED")                                                          \
    ATOM(kMotifWmHints, "_MOTIF_WM_HINTS")                                                         \
    ATOM(kUtf8String, "UTF8_STRING")                                                               \
    ATOM(kClipboard, "CLIPBOARD")                                                                  \
    ATOM(kTargets, "TARGETS")                                                                      \
    ATOM(kMultiple, "MULTIPLE")                                                                    \
    ATOM(kString, "STRING")                                                                        \
    ATOM(kTimestamp, "TIMESTAMP")                                                                  \
    ATOM(kText, "TEXT")                                                                            \
    ATOM(kIncr, "INCR")                                                                            \
    ATOM(kClipboardProperty, "ORVA_CLIPBOARD")                                                     \
    ATOM(kWindowManagerSelection, "WM_S0")
#define ORVA_X11_ATOM_ENUM(name, text) name,

class X11Host final : public Host
{
public:
    // `programName` names the program in the one line said on a failure and
    // in the windows' class.
    explicit X11Host(std::string programName);
    ~X11Host() override;
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    // Opens the display DISPLAY names, within kOpenLimitSeconds; false, after
    // one line, when it cannot.
    bool Open();
    // True once the host has said it could not go on: a window refused, or
    // the display gone.
    bool Failed() const { return m_failed; }

    Size ScreenSize() const override;
    std::uint32_t Milliseconds() const override;
    SurfaceId CreateSurface(const Rect& screenRect, SurfaceRole role, SurfaceId owner) override;
    void DestroySurface(SurfaceId surface) override;
    void MoveSurface(SurfaceId surface, const Rect& screenRect) override;
    void ShowSurface(SurfaceId surface, bool shown) override;
    void MinimizeSurface(SurfaceId surface, bool minimized) override;
    void StackSurfaces(std::span<const SurfaceId> bottomToTop) override;
    void ActivateSurface(SurfaceId surface) override;
    void SetSurfaceTitle(SurfaceId surface, std::string_view title) override;
    void SetSurfaceIcon(SurfaceId surface, const PixelView& icon) override;
    void Present(SurfaceId surface, const PixelView& pixels,
                 std::span<const Rect> changed) override;
    std::optional<Event> WaitEvent(std::uint32_t timeoutMs) override;
    void SetClipboardText(std::string_view utf8) override;
    std::optional<std::string> ClipboardText() override;
    ClipboardOffer OfferedOnClipboard() override;
    bool EndRequested() const override { return m_ending; }

    // The atoms the host uses (ORVA_X11_ATOMS), interned together when the
    // display opens.
    enum AtomName : int
    {
        ORVA_X11_ATOMS(ORVA_X11_ATOM_ENUM) kAtomCount
    };

private:
    struct Surface
    {
        SurfaceId id = kNoSurface;
        ::Window window = 0;
        SurfaceRole role = SurfaceRole::Main;
        SurfaceId owner = kNoSurface;
        Rect rect; // the window system's screen pixels
        bool shown = false;
        bool minimized = false;
        bool mapAsked = false;   // the host asked the server to map it
        bool mapped = false;     // as the server last said
        bool reparented = false; // a window manager holds it in a frame
        Pixmap backing = 0;      // the window's background: every pixel presented
        Size backingSize;        // desktop pixels
        std::map<int, std::vector<unsigned long>> icons; // by side, as _NET_WM_ICON lays them out
    };

    // The display and what the host learnt of it on opening. Connected()
    // is false once the server has gone; nothing reaches Xlib after that.
    bool Connected() const { return m_display != nullptr; }
    void LearnDisplay();
    void Say(const std::string& line) const;
    void Fail(const std::string& what);
    static int OnConnectionBroken(::Display* display);
    void LoseDisplay();
    ::Atom AtomOf(AtomName atom) const { return m_atoms[atom]; }
    bool ManagerRunning() const;
    bool ManagerSupports(AtomName atom) const;

    // Surfaces (x11_host.cpp, x11_window_roles.cpp)
    Surface* Find(SurfaceId id);
    Surface* FindWindow(::Window window);
    void FixMagnification(Size firstWindow);
    ::Window CreateXWindow(const Rect& screenRect, Size size, SurfaceRole role);
    SurfaceId AddSurface(::Window window, const Rect& screenRect, SurfaceRole role,
                         SurfaceId owner);
    void SetRoleProperties(const Surface& s, const Surface* owner);
    void SetClassHint(const Surface& s);
    void SetClientProperties(const Surface& s);
    void SetInputHints(const Surface& s);
    void SetUndecorated(const Surface& s);
    void SetWindowType(const Surface& s, const Surface* owner);
    void SetProtocols(const Surface& s);
    void SetSizeHints(const Surface& s);
    void SetIconProperty(const Surface& s);
    void ResizeBacking(Surface& s);
    void GiveKeyboard(Surface& s);
    void UpdatePopupGrab();
    void Restack();
    bool Iconic(const Surface& s);
    void MapShownSurfaces();

    // Presenting (x11_present.cpp)
    void PutPixels(Surface& s, const PixelView& pixels, const Rect& area);

    // Events (x11_events.cpp)
    std::optional<Event> Translate(XEvent& e);
    std::optional<Event> TranslateMotion(XEvent& e);
    std::optional<Event> TranslateButton(const XButtonEvent& e, Surface& s);
    bool HandCaptionToManager(const XButtonEvent& e, const Surface& s, Point at);
    std::optional<Event> TranslateKey(const XKeyEvent& e);
    std::optional<Event> TranslateFocus(const XFocusChangeEvent& e, Surface& s);
    std::optional<Event> TranslateConfigure(const XConfigureEvent& e, Surface& s);
    std::optional<Event> TranslateClientMessage(const XClientMessageEvent& e, Surface& s);
    std::optional<Event> NoteReparented(const XReparentEvent& e, Surface& s);
    std::optional<Event> NoteMapped(Surface& s);
    std::optional<Event> NoteUnmapped(Surface& s);
    std::optional<Event> NoteProperty(const XPropertyEvent& e, Surface& s);
    std::optional<Event> NoteIconified(Surface& s);
    Event NoteMinimized(Surface& s, bool minimized);
    Event Stamped(EventKind kind, ::Time serverTime);
    Point ScreenPoint(int xRoot, int yRoot) const;
    bool WaitForDisplay(int timeoutMs);
    bool PollDisplay(int timeoutMs); // the same without mapping windows: the clipboard's waits
    void BeginEnding();
    bool CloseTopSurface(); // false when no window is left to close

    // The clipboard: owning it and answering for it (x11_clipboard.cpp),
    // reading another program's (x11_clipboard_read.cpp).
    struct Encoded
    {
        ::Atom type = 0;
        int format = 8;
        std::string bytes; // items of `format` bits, as Xlib takes them (32 bits in a long)
    };
    struct TargetEncoder
    {
        AtomName target;
        Encoded (X11Host::*encode)() const;
    };
    static std::span<const TargetEncoder> ClipboardTargets();
    Encoded TargetsAnswer() const;
    Encoded TimestampAnswer() const;
    Encoded Utf8Answer() const;
    Encoded Latin1Answer() const;
    ::Window ClipboardWindow();
    bool HandleSelectionEvent(const XEvent& e);
    void AnswerSelectionRequest(const XSelectionRequestEvent& request);
    bool WriteAnswer(::Window requestor, ::Atom target, ::Atom property);
    bool AnswerMultiple(::Window requestor, ::Atom property);
    static Bool IsClipboardEvent(::Display* display, XEvent* e, XPointer host);
    bool IsOwnerChange(const XEvent& e) const;
    void NoteLateReply(const XEvent& e);
    bool DrainPiece();
    void TakeQueuedClipboardEvents();
    bool ReadyToAsk(::Window owner);
    enum class WaitStep : std::uint8_t
    {
        Continue,
        Progress, // a piece came: the deadline starts again
        Finished,
    };
    bool WaitOnClipboard(const std::function<WaitStep(const XEvent&)>& handle,
                         bool endStops = true);
    void FinishDraining(bool endStops);
    struct SelectionReply;
    SelectionReply ReadSelection(::Atom target);
    std::optional<std::vector<::Atom>> ReadTargets();

    std::string m_programName;
    std::string m_displayName;
    ::Display* m_display = nullptr;
    bool m_failed = false;
    ::Atom m_atoms[kAtomCount] = {};
    Size m_desktop; // the screen in desktop pixels
    int m_magnification = 1;
    bool m_magnificationFixed = false; // once a surface exists
    std::map<SurfaceId, std::unique_ptr<Surface>> m_surfaces;
    SurfaceId m_next = 1;
    std::vector<SurfaceId> m_order;  // bottom to top
    SurfaceId m_active = kNoSurface; // as the window system last said
    bool m_grabbing = false;         // pointer and keyboard, for popup menus
    ::Time m_serverTime = CurrentTime;
    std::deque<Event> m_pending;
    bool m_ending = false; // a signal asked the program to end, or the display went

    ::Window m_clipboardWindow = 0;
    std::string m_clipboardText;
    bool m_clipboardOwned = false;
    ::Time m_clipboardTime = CurrentTime; // when the host took the selection
    int m_fixesEvents = -1;               // XFixes' first event number, -1 without it
    // A request another program has not answered: none other is sent to it
    // until it answers or the clipboard changes hands, so pastes do not
    // queue up behind an owner that hangs.
    bool m_requestUnanswered = false;
    ::Window m_askedOwner = 0;
    // An INCR transfer given up on, whose pieces are still deleted as they
    // come so that the owner is not left waiting.
    bool m_draining = false;
    // What the present owner offers, from its TARGETS.
    std::optional<ClipboardOffer> m_offer;
    ::Window m_offerOwner = 0;
};

#undef ORVA_X11_ATOM_ENUM

} // namespace orva::host
