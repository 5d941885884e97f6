// The "Static" class: text with its alignment and prefix rule, SS_CENTERIMAGE,
// SS_SUNKEN (a static edge), pictures (SS_BITMAP with STM_SETIMAGE, SS_ICON,
// the template's ordinal naming the resource), the plain
// rectangles and frames. Colours come from the parent's WM_CTLCOLORSTATIC;
// statics take no part in focus and let the mouse through unless SS_NOTIFY.
#include "user/controls/controls.h"

#include "user/core/window_system.h"

#include <string>

namespace orva::user::controls
{
namespace
{

// Per-window state kept in the window's extra bytes, whose size RegisterStaticClass sets from this
// type. The font comes from WM_SETFONT. The image comes from the resources at WM_NCCREATE or from
// STM_SETIMAGE and STM_SETICON.
struct StaticState
{
    HFONT font = nullptr;
    HANDLE image = nullptr;
    WPARAM imageType = IMAGE_BITMAP;
    // NcDestroy deletes the image only when this is set. SetImage clears it, so a handle passed in
    // by a caller is never deleted here.
    bool ownsImage = false; // loaded from the resources at creation
};

// Returns a copy, so any change takes effect only once it is passed back to Write.
StaticState Read(HWND hwnd)
{
    return ReadControlState<StaticState>(hwnd);
}

void Write(HWND hwnd, const StaticState& s)
{
    WriteControlState(hwnd, s);
}

DWORD StyleOf(HWND hwnd)
{
    // The style is read afresh at each call, so a style changed after creation applies at the next
    // paint, hit test or notification.
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

UINT TypeOf(DWORD style)
{
    // Flags such as SS_NOTIFY, SS_CENTERIMAGE, SS_SUNKEN and the ellipsis bits lie outside the
    // mask and are tested separately.
    return style & SS_TYPEMASK;
}

bool IsPicture(UINT type)
{
    return type == SS_BITMAP || type == SS_ICON;
}

// The image a picture static names in its title: the dialog manager's
// 0xFF-and-ordinal form, an integer resource, or a resource name.
LPCSTR ImageName(LPCSTR title)
{
    if (title == nullptr)
        return nullptr;
    if (IS_INTRESOURCE(title))
        return title;
    if (static_cast<unsigned char>(title[0]) == 0xFF)
    {
        // The bytes after 0xFF are the ordinal, low byte first: FF 2C 01 gives 0x012C, or 300.
        // When the low byte is zero it ends the string, and the next byte is not read.
        const auto low = static_cast<unsigned char>(title[1]);
        const auto high = low != 0 ? static_cast<unsigned char>(title[2]) : 0;
        return MAKEINTRESOURCE(static_cast<WORD>(low | (high << 8)));
    }
    // An empty title names no image, so NcCreate loads nothing and the picture paints only its
    // background.
    return title[0] != '\0' ? title : nullptr;
}

SIZE ImageSize(HANDLE image, WPARAM type)
{
    // A bitmap's size comes from GetObjectA. An icon reports the system icon metrics, whatever its
    // own size. Any failure gives 0 by 0, which callers treat as no size.
    if (type == IMAGE_BITMAP)
    {
        BITMAP bm{};
        if (GetObjectA(image, sizeof bm, &bm) != 0)
            return {bm.bmWidth, bm.bmHeight};
    }
    else if (type == IMAGE_ICON)
        return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    return {0, 0};
}

// A picture static takes its image's size unless SS_CENTERIMAGE keeps its own.
void FitToImage(HWND hwnd)
{
    const StaticState s = Read(hwnd);
    if (s.image == nullptr || (StyleOf(hwnd) & SS_CENTERIMAGE) != 0)
        return;
    const SIZE size = ImageSize(s.image, s.imageType);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    RECT r{0, 0, size.cx, size.cy};
    // Grows the rectangle by the borders the style and extended style imply, such as the static
    // edge from SS_SUNKEN, so that the client area matches the image exactly.
    AdjustWindowRectEx(&r, StyleOf(hwnd), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT NcCreate(HWND hwnd, LPARAM lParam)
{
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    if (cs == nullptr)
        return DefWindowProcA(hwnd, WM_NCCREATE, 0, lParam);
    // SS_SUNKEN becomes WS_EX_STATICEDGE before DefWindowProcA runs. The edge is therefore in
    // place for non-client sizing and for PaintNonClient.
    if ((StyleOf(hwnd) & SS_SUNKEN) != 0)
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrA(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    const UINT type = TypeOf(static_cast<DWORD>(cs->style));
    if (!IsPicture(type))
        return DefWindowProcA(hwnd, WM_NCCREATE, 0, lParam);
    StaticState s;
    // With no name, or when loading fails, the state is still written with a null image.
    if (LPCSTR name = ImageName(cs->lpszName))
    {
        if (type == SS_BITMAP)
        {
            s.image = LoadBitmapA(cs->hInstance, name);
            s.imageType = IMAGE_BITMAP;
            // Ownership is claimed only when the load succeeded, so NcDestroy never deletes a null
            // handle.
            s.ownsImage = s.image != nullptr;
        }
        else
        {
            // Icons from resources are shared: the control never destroys one.
            s.image = LoadIconA(cs->hInstance, name);
            s.imageType = IMAGE_ICON;
        }
    }
    Write(hwnd, s);
    // The title named the image; it is no text.
    CREATESTRUCTA copy = *cs;
    copy.lpszName = "";
    return DefWindowProcA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&copy));
}

// A type other than bitmap or icon returns 0 and changes nothing. The old handle is returned only
// when the type matches: setting an icon over a bitmap returns null. The control then resizes,
// unless SS_CENTERIMAGE is set, and repaints.
LRESULT SetImage(HWND hwnd, WPARAM type, HANDLE image)
{
    if (type != IMAGE_BITMAP && type != IMAGE_ICON)
        return 0;
    StaticState s = Read(hwnd);
    HANDLE old = s.imageType == type ? s.image : nullptr;
    // The image the control loaded itself becomes the caller's with the answer.
    s.image = image;
    s.imageType = type;
    s.ownsImage = false;
    Write(hwnd, s);
    FitToImage(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

// Maps the style to DrawText flags. For example, SS_CENTER, SS_CENTERIMAGE and SS_NOPREFIX
// together give DT_EXPANDTABS, DT_CENTER, DT_NOPREFIX, DT_SINGLELINE and DT_VCENTER, with
// DT_WORDBREAK taken away.
UINT TextFormat(DWORD style)
{
    UINT format = DT_EXPANDTABS;
    switch (TypeOf(style))
    {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        // SS_SIMPLE replaces the flags outright, so it also drops DT_EXPANDTABS.
        format = DT_SINGLELINE | DT_LEFT | DT_NOCLIP;
        break;
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    // A single line centred from top to bottom.
    if ((style & SS_CENTERIMAGE) != 0)
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    // The ellipsis values are exclusive choices within their mask, and they are applied after the
    // single-line rule.
    switch (style & SS_ELLIPSISMASK)
    {
    case SS_ENDELLIPSIS:
        format |= DT_END_ELLIPSIS;
        break;
    case SS_PATHELLIPSIS:
        format |= DT_PATH_ELLIPSIS;
        break;
    case SS_WORDELLIPSIS:
        format |= DT_WORD_ELLIPSIS;
        break;
    default:
        break;
    }
    return format;
}

void PaintText(HWND hwnd, HDC hdc, const RECT& client, DWORD style, const StaticState& s)
{
    // WM_ERASEBKGND does nothing, so this fill is the only background. It happens even when there
    // is no text to draw.
    HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (brush != nullptr)
        FillRect(hdc, &client, brush);
    const std::string text = ControlText(hwnd);
    if (text.empty())
        return;
    SelectedFont font(hdc, s.font);
    // A copy, because DrawTextA and DrawGreyedText take a non-const rectangle.
    RECT r = client;
    if ((style & WS_DISABLED) != 0)
        DrawGreyedText(hdc, text.c_str(), r, TextFormat(style));
    else
        DrawTextA(hdc, text.c_str(), -1, &r, TextFormat(style));
}

// The image is drawn at the top-left corner, or centred under SS_CENTERIMAGE. For example, a 32×32
// bitmap in a 100×50 client lands at 34, 9. A larger image gets negative offsets, and its edges
// are clipped.
void PaintPicture(HWND hwnd, HDC hdc, const RECT& client, DWORD style, const StaticState& s)
{
    HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (brush != nullptr)
        FillRect(hdc, &client, brush);
    if (s.image == nullptr)
        return;
    const SIZE size = ImageSize(s.image, s.imageType);
    int x = 0;
    int y = 0;
    if ((style & SS_CENTERIMAGE) != 0)
    {
        x = (client.right - size.cx) / 2;
        y = (client.bottom - size.cy) / 2;
    }
    // An icon is drawn directly, while a bitmap must first be selected into a memory DC.
    if (s.imageType == IMAGE_ICON)
    {
        DrawIcon(hdc, x, y, static_cast<HICON>(s.image));
        return;
    }
    HDC memory = CreateCompatibleDC(hdc);
    if (memory == nullptr)
        return;
    HGDIOBJ old = SelectObject(memory, s.image);
    // If the bitmap cannot be selected, nothing is drawn, but the memory DC is still deleted.
    if (old != nullptr)
    {
        BitBlt(hdc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
    }
    DeleteDC(memory);
}

// The client rectangle is taken by value because DrawEdge takes a non-const pointer. Rectangles
// are filled, frames are outlined with FrameRect, and the etched types draw edges.
void PaintShape(HDC hdc, RECT client, UINT type)
{
    switch (type)
    {
    case SS_BLACKRECT:
        FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BACKGROUND));
        break;
    case SS_WHITERECT:
        FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
        break;
    case SS_BLACKFRAME:
        FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYFRAME:
        FrameRect(hdc, &client, GetSysColorBrush(COLOR_BACKGROUND));
        break;
    case SS_WHITEFRAME:
        FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
        break;
    case SS_ETCHEDHORZ:
        DrawEdge(hdc, &client, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        DrawEdge(hdc, &client, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(hdc, &client, EDGE_ETCHED, BF_RECT);
        break;
    default:
        break;
    }
}

// The parent does all the painting through WM_DRAWITEM. Without a parent nothing is drawn, not
// even a background.
void PaintOwnerDrawn(HWND hwnd, HDC hdc, const RECT& client)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (StyleOf(hwnd) & WS_DISABLED) != 0 ? ODS_DISABLED : 0u;
    item.hwndItem = hwnd;
    item.hDC = hdc;
    item.rcItem = client;
    SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND hwnd, HDC hdc)
{
    const DWORD style = StyleOf(hwnd);
    const UINT type = TypeOf(style);
    const StaticState s = Read(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // Pictures are checked first, then owner-draw, then the two shape ranges. Every other type,
    // including SS_LEFT, SS_CENTER, SS_RIGHT and SS_SIMPLE, is painted as text.
    if (IsPicture(type))
        PaintPicture(hwnd, hdc, client, style, s);
    else if (type == SS_OWNERDRAW)
        PaintOwnerDrawn(hwnd, hdc, client);
    else if ((type >= SS_BLACKRECT && type <= SS_WHITEFRAME) ||
             (type >= SS_ETCHEDHORZ && type <= SS_ETCHEDFRAME))
        PaintShape(hdc, client, type);
    else
        PaintText(hwnd, hdc, client, style, s);
}

// Statics tell their parent of clicks and of being enabled only with SS_NOTIFY.
void Notify(HWND hwnd, WORD code)
{
    if ((StyleOf(hwnd) & SS_NOTIFY) != 0)
        NotifyParent(hwnd, code);
}

// An image loaded at WM_NCCREATE sizes the control once it exists.
LRESULT Create(HWND hwnd)
{
    FitToImage(hwnd);
    return 0;
}

LRESULT NcDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const StaticState s = Read(hwnd);
    if (s.ownsImage && s.image != nullptr && s.imageType == IMAGE_BITMAP)
        DeleteObject(s.image);
    Write(hwnd, StaticState{});
    return DefWindowProcA(hwnd, WM_NCDESTROY, wParam, lParam);
}

// HTTRANSPARENT passes the mouse on to the window beneath, so without SS_NOTIFY no click reaches
// Click.
LRESULT HitTest(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if ((StyleOf(hwnd) & SS_NOTIFY) == 0)
        return HTTRANSPARENT;
    return DefWindowProcA(hwnd, WM_NCHITTEST, wParam, lParam);
}

// The repaint shows the greyed or normal text. The parent hears of the change only under
// SS_NOTIFY.
LRESULT Enable(HWND hwnd, WPARAM enabled)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, enabled != 0 ? STN_ENABLE : STN_DISABLE);
    return 0;
}

LRESULT SetText(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Picture statics ignore new titles but report success.
    if (IsPicture(TypeOf(StyleOf(hwnd))))
        return TRUE; // a picture's title names a resource, not text
    const LRESULT done = DefWindowProcA(hwnd, WM_SETTEXT, wParam, lParam);
    // The text is stored by DefWindowProcA, and the invalidation makes the next WM_PAINT draw it.
    InvalidateRect(hwnd, nullptr, TRUE);
    return done;
}

LRESULT Click(HWND hwnd, WORD code)
{
    Notify(hwnd, code);
    return 0;
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages for a window that is not live return 0 without being handled.
    if (!IsLiveWindow(hwnd))
        return 0;
    // clang-format off
    switch (msg)
    {
    case WM_NCCREATE:      return NcCreate(hwnd, lParam);
    case WM_CREATE:        return Create(hwnd);
    case WM_NCDESTROY:     return NcDestroy(hwnd, wParam, lParam);
    case WM_NCHITTEST:     return HitTest(hwnd, wParam, lParam);
    // Marks the control as a static to the dialog manager, which keeps it out of focus and
    // tabbing.
    case WM_GETDLGCODE:    return DLGC_STATIC;
    case WM_ERASEBKGND:    return TRUE; // WM_PAINT fills with the parent's brush
    case WM_PAINT:         return PaintClient(hwnd, Paint);
    case WM_NCPAINT:       return PaintNonClient(hwnd, wParam, lParam);
    case WM_ENABLE:        return Enable(hwnd, wParam);
    case WM_SETTEXT:       return SetText(hwnd, wParam, lParam);
    case WM_SETFONT:       return SetStateFont<StaticState>(hwnd, wParam, lParam);
    case WM_GETFONT:       return reinterpret_cast<LRESULT>(Read(hwnd).font);
    case WM_LBUTTONDOWN:   return Click(hwnd, STN_CLICKED);
    case WM_LBUTTONDBLCLK: return Click(hwnd, STN_DBLCLK);
    case STM_SETIMAGE:     return SetImage(hwnd, wParam, reinterpret_cast<HANDLE>(lParam));
    // wParam chooses the image type asked for.
    case STM_GETIMAGE:     return GetStateImage<StaticState>(hwnd, wParam);
    case STM_SETICON:      return SetImage(hwnd, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:      return GetStateImage<StaticState>(hwnd, IMAGE_ICON);
    default:               return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // clang-format on
}

} // namespace

void RegisterStaticClass()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK and so for STN_DBLCLK. No background brush is set
    // because WM_PAINT fills with the parent's brush.
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = StaticProc;
    // Reserves the extra bytes that ReadControlState and WriteControlState use for StaticState.
    wc.cbWndExtra = ControlStateBytes<StaticState>();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "Static";
    RegisterSystemClass(wc);
}

} // namespace orva::user::controls
