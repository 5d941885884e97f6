// Update regions, the order windows paint in, BeginPaint/EndPaint, the
// invalidation calls and RedrawWindow.
#include "user/core/painting.h"

#include "user/core/window_dcs.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>

namespace orva::user
{
namespace
{

// True when invalidation or painting should go on into w's children: always under All, never under
// None, and under Default only while w lacks WS_CLIPCHILDREN.
bool IncludesChildren(const Window& w, ChildRule rule)
{
    return rule == ChildRule::All ||
           (rule == ChildRule::Default && (w.style & WS_CLIPCHILDREN) == 0);
}

// The rule handed one level down: All stays All at every depth, anything else becomes Default so
// each child decides by its own WS_CLIPCHILDREN. None never gets here through the recursion,
// because IncludesChildren stops it first.
ChildRule RuleForChildren(ChildRule rule)
{
    return rule == ChildRule::All ? ChildRule::All : ChildRule::Default;
}

// A window wants WM_PAINT while its update region holds any rectangle, or after RDW_INTERNALPAINT
// even with an empty region.
bool NeedsPaint(const Window& w)
{
    return !w.update.Empty() || w.internalPaint;
}

// Depth first, parents before children, children bottom of the z-order first
// so that the topmost of overlapping siblings paints last. A frame is painted
// before its window's WM_PAINT is handed out; the search stops at the first
// WM_NCPAINT it sends, since the handler may change the tree.
HWND Search(Window& w, HWND filter, bool& sent)
{
    // Only this window's own WS_VISIBLE is tested; a hidden window cuts off its whole subtree.
    if ((w.style & WS_VISIBLE) == 0)
        return nullptr;
    // The frame is painted whatever the filter is, and the search ends with `sent` set, so
    // NextWindowToPaint starts over on whatever tree the WM_NCPAINT handler leaves.
    if (w.frameNeeded)
    {
        PaintFrameIfNeeded(w.handle);
        sent = true;
        return nullptr;
    }
    // With a filter, only that window can be returned, but the search still passes through other
    // windows to reach it.
    if (NeedsPaint(w) && (filter == nullptr || filter == w.handle))
        return w.handle;
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
        if (Window* c = LookUpWindow(*it))
        {
            HWND found = Search(*c, filter, sent);
            // A found window or a sent WM_NCPAINT ends the walk at every level above, so the first
            // hit in depth-first order wins.
            if (found != nullptr || sent)
                return found;
        }
    return nullptr;
}

void EraseNow(Window& w)
{
    // The flag is cleared before the send, so an erase requested during WM_ERASEBKGND is kept for
    // later rather than lost.
    if (!w.eraseNeeded || w.update.Empty())
        return;
    w.eraseNeeded = false;
    const HWND hwnd = w.handle;
    // The handle and region are copied out of w before any message; after WM_ERASEBKGND only hwnd
    // and hdc are used, not w.
    const RectRegion region = w.update;
    HDC hdc = MakeWindowDC(w, ClipOptions{}, &region);
    if (hdc == nullptr)
        return;
    SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    ReleaseWindowDC(hdc);
}

// Frame first, then this window's WM_ERASEBKGND (eraseOnly) or WM_PAINT, then its children by the
// same steps.
void PaintTree(HWND hwnd, bool eraseOnly, ChildRule rule)
{
    PaintFrameIfNeeded(hwnd);
    // Looked up only after the WM_NCPAINT, whose handler may destroy the window.
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr || !IsShowing(*w))
        return;
    if (eraseOnly)
        EraseNow(*w);
    else if (NeedsPaint(*w))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    // Looked up again because the WM_PAINT or WM_ERASEBKGND handler may have destroyed the window
    // or changed its children.
    w = LookUpWindow(hwnd);
    if (w == nullptr || !IncludesChildren(*w, rule))
        return;
    // The child list is copied, so handlers run during the recursion can't disturb the iteration;
    // a child gone by then fails the lookup at the start of its own call.
    const std::vector<HWND> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        PaintTree(*it, eraseOnly, RuleForChildren(rule));
}

// What a null window asks of InvalidateRect and ValidateRect: every window
// invalidated with its frame, the WM_NCPAINT and WM_ERASEBKGND sent before
// returning; WM_PAINT comes from the queue.
void InvalidateEveryWindowNow()
{
    // All windows are invalidated before any is erased, so no handler runs until every flag is
    // set.
    const std::vector<HWND> tops = TopLevelWindows();
    for (HWND top : tops)
        if (Window* t = LookUpWindow(top))
            InvalidateEverything(*t);
    for (HWND top : tops)
        PaintTree(top, true, ChildRule::All);
}

} // namespace

void InvalidateClient(Window& w, const RECT* rect, bool erase, ChildRule rule)
{
    if (!IsShowing(w))
        return;
    // Client area in its own coordinates, sizes clamped at zero. Example: client 100x50 and rect
    // {80,40,150,90} give {80,40,100,50}; a rect wholly outside returns here before any flag is
    // set.
    RECT area{0, 0, std::max(0, Width(w.client)), std::max(0, Height(w.client))};
    if (rect != nullptr)
        area = IntersectRects(*rect, area);
    if (IsEmptyRect(area))
        return;
    w.update.Add(area);
    if (erase)
        w.eraseNeeded = true;
    if (!IncludesChildren(w, rule))
        return;
    for (HWND child : w.children)
    {
        Window* c = LookUpWindow(child);
        if (c == nullptr || (c->style & WS_VISIBLE) == 0)
            continue;
        // c->window and c->client are compared with area directly, so both are in this window's
        // client coordinates. Example: child window {10,10,60,60}, client {12,30,58,58}, area
        // {0,0,100,100}: overlap {10,10,60,60}, inClient {-2,-20,48,30}, which the recursion clips
        // to {0,0,46,28}; inside differs from overlap, so the child's frame is marked.
        const RECT overlap = IntersectRects(area, c->window);
        if (IsEmptyRect(overlap))
            continue;
        const RECT inClient = OffsetRectBy(overlap, -c->client.left, -c->client.top);
        InvalidateClient(*c, &inClient, erase, RuleForChildren(rule));
        // Part of the area lies over the child's frame: that needs painting too.
        const RECT inside = IntersectRects(overlap, c->client);
        if (!EqualRect(&inside, &overlap))
            c->frameNeeded = true;
    }
}

void ValidateClient(Window& w, const RECT* rect, ChildRule rule)
{
    // A null rect clears the whole region; otherwise the rect is cut out, and the erase flag drops
    // once nothing is left.
    if (rect == nullptr)
        w.update.Clear();
    else
        w.update.Subtract(*rect);
    if (w.update.Empty())
        w.eraseNeeded = false;
    if (!IncludesChildren(w, rule))
        return;
    // Unlike InvalidateClient, hidden children are validated too, with the rect shifted by each
    // child's client origin.
    for (HWND child : w.children)
    {
        Window* c = LookUpWindow(child);
        if (c == nullptr)
            continue;
        if (rect == nullptr)
            ValidateClient(*c, nullptr, RuleForChildren(rule));
        else
        {
            const RECT inClient = OffsetRectBy(*rect, -c->client.left, -c->client.top);
            ValidateClient(*c, &inClient, RuleForChildren(rule));
        }
    }
}

void InvalidateEverything(Window& w)
{
    if (!IsShowing(w))
        return;
    // The client is invalidated with ChildRule::None so this loop, not InvalidateClient, reaches
    // the children, each also getting its frame marked; hidden children and their subtrees are
    // skipped.
    w.frameNeeded = true;
    InvalidateClient(w, nullptr, true, ChildRule::None);
    for (HWND child : w.children)
        if (Window* c = LookUpWindow(child); c != nullptr && (c->style & WS_VISIBLE) != 0)
            InvalidateEverything(*c);
}

void InvalidateUncovered(Window& w, const RECT& oldWindowRect)
{
    // The old rect is shifted by the parent's client origin and invalidated there with erasing;
    // when no parent window is found, nothing is invalidated.
    if (Window* parent = LookUpWindow(w.parent))
    {
        const RECT inClient =
            OffsetRectBy(oldWindowRect, -parent->client.left, -parent->client.top);
        InvalidateClient(*parent, &inClient, true, ChildRule::Default);
    }
}

HWND NextWindowToPaint(HWND filter)
{
    // A pass that sends a WM_NCPAINT is repeated from the first top-level window; the loop returns
    // after the first pass that sends none, with the window found or null.
    for (;;)
    {
        bool sent = false;
        HWND found = nullptr;
        // The list may change only when a frame is painted, and the search
        // stops there.
        const auto& tops = TopLevelWindows();
        // tops is a reference rather than a copy; it is read only until a WM_NCPAINT is sent,
        // which ends the pass.
        for (std::size_t i = 0; i < tops.size(); ++i)
        {
            Window* t = LookUpWindow(tops[i]);
            if (t == nullptr || !IsShowing(*t))
                continue;
            found = Search(*t, filter, sent);
            if (found != nullptr || sent)
                break;
        }
        if (!sent)
            return found;
    }
}

void PaintNow(HWND hwnd, bool eraseOnly, bool children)
{
    // `children` maps to Default rather than All, so windows with WS_CLIPCHILDREN stop the
    // descent.
    PaintTree(hwnd, eraseOnly, children ? ChildRule::Default : ChildRule::None);
}

void PaintFrameIfNeeded(HWND hwnd)
{
    Window* w = LookUpWindow(hwnd);
    if (w == nullptr || !w->frameNeeded)
        return;
    // The mark is cleared even for a window not showing, which then gets no WM_NCPAINT for it
    // later.
    w->frameNeeded = false;
    if (IsShowing(*w))
        SendMessageA(hwnd, WM_NCPAINT, 1, 0);
}

void InvalidateFrame(HWND hwnd)
{
    if (Window* w = LookUpWindow(hwnd))
        w->frameNeeded = true;
}

} // namespace orva::user

using namespace orva::user;

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    if (lpPaint == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Frame first; its handler may destroy the window, hence the second lookup.
    PaintFrameIfNeeded(hWnd);
    w = LookUpWindow(hWnd);
    if (w == nullptr)
        return nullptr;
    // Region and erase flag are copied and then cleared before any message, so invalidations made
    // while painting start a fresh region and bring another WM_PAINT.
    const RectRegion region = w->update;
    const bool erase = w->eraseNeeded;
    w->update.Clear();
    w->eraseNeeded = false;
    w->internalPaint = false;
    HDC hdc = MakeWindowDC(*w, ClipOptions{}, &region, true);
    if (hdc == nullptr)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    // rcPaint is the bounding box of all pieces: {0,0,10,10} and {50,50,60,60} give {0,0,60,60}.
    lpPaint->rcPaint = region.Bounds();
    // fErase is TRUE when the WM_ERASEBKGND handler returned zero; with no erase pending it stays
    // FALSE from the zeroed struct.
    if (erase)
        lpPaint->fErase = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    // TRUE in every case; the DC goes back through ReleasePaintDC.
    if (lpPaint == nullptr)
        return TRUE;
    ReleasePaintDC(hWnd, lpPaint->hdc);
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    if (hWnd == nullptr)
    {
        InvalidateEveryWindowNow();
        return TRUE;
    }
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    InvalidateClient(*w, lpRect, bErase != FALSE, ChildRule::Default);
    return TRUE;
}

BOOL WINAPI InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    // Only a null region is accepted, taken as the whole client area; any region handle fails with
    // ERROR_INVALID_HANDLE.
    if (hRgn != nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return InvalidateRect(hWnd, nullptr, bErase);
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect)
{
    if (hWnd == nullptr)
    {
        InvalidateEveryWindowNow();
        return TRUE;
    }
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    // RedrawWindow's rule for children: validated too unless the window clips them.
    ValidateClient(*w, lpRect, ChildRule::Default);
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    const BOOL any = w->update.Empty() ? FALSE : TRUE;
    // With an empty region the rect becomes all zeros, Bounds' result for no pieces.
    if (lpRect != nullptr)
        *lpRect = w->update.Bounds();
    // Erasing covers this window only, never its children.
    if (any && bErase)
        PaintTree(hWnd, true, ChildRule::None);
    return any;
}

BOOL WINAPI UpdateWindow(HWND hWnd)
{
    if (CheckedWindow(hWnd) == nullptr)
        return FALSE;
    // This window only, frame included; children are left to the queue.
    PaintTree(hWnd, false, ChildRule::None);
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    if (hrgnUpdate != nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (hWnd == nullptr || hWnd == DesktopHandle())
        return TRUE; // the desktop is the host's to paint
    Window* w = CheckedWindow(hWnd);
    if (w == nullptr)
        return FALSE;
    // RDW_ALLCHILDREN wins when both child flags are given.
    const ChildRule rule = (flags & RDW_ALLCHILDREN) != 0  ? ChildRule::All
                           : (flags & RDW_NOCHILDREN) != 0 ? ChildRule::None
                                                           : ChildRule::Default;
    if ((flags & RDW_INVALIDATE) != 0)
    {
        InvalidateClient(*w, lprcUpdate, (flags & RDW_ERASE) != 0, rule);
        // Frame and internal paint are marked only for a showing window, as InvalidateClient marks
        // nothing otherwise.
        if ((flags & RDW_FRAME) != 0 && IsShowing(*w))
            w->frameNeeded = true;
        if ((flags & RDW_INTERNALPAINT) != 0 && IsShowing(*w))
            w->internalPaint = true;
    }
    if ((flags & RDW_VALIDATE) != 0)
    {
        ValidateClient(*w, lprcUpdate, rule);
        if ((flags & RDW_NOFRAME) != 0)
            w->frameNeeded = false;
        if ((flags & RDW_NOINTERNALPAINT) != 0)
            w->internalPaint = false;
    }
    // Applied after invalidation, so it cancels on this window an erase RDW_ERASE just set;
    // children keep theirs.
    if ((flags & RDW_NOERASE) != 0)
        w->eraseNeeded = false;
    // RDW_UPDATENOW wins over RDW_ERASENOW, both using the same child rule as the invalidation.
    if ((flags & RDW_UPDATENOW) != 0)
        PaintTree(hWnd, false, rule);
    else if ((flags & RDW_ERASENOW) != 0)
        PaintTree(hWnd, true, rule);
    return TRUE;
}
