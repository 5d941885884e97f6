// Drawing shared by the standard controls: the brush and colours their parent
// gives with WM_CTLCOLOR*, the child frames (WS_BORDER, static and client
// edges), the control's font selected for one scope, and greyed text.
#pragma once

#include "user/winuser.h"

namespace orva::user::controls
{

// Asks the parent (WM_CTLCOLORSTATIC, WM_CTLCOLORBTN); a parent that gives
// no brush gets the default colours set on `hdc` and the default brush.
HBRUSH ControlBrush(HWND control, HDC hdc, UINT ctlColorMessage);

// Draws a control's non-client frame; false when it has none to draw.
bool PaintChildFrame(HWND control);

// A control's font (null: the system font) selected into a DC for a scope.
class SelectedFont
{
public:
    SelectedFont(HDC hdc, HFONT font);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

// Text as a disabled control shows it: embossed, highlight under shadow.
void DrawGreyedText(HDC hdc, const char* text, RECT rect, UINT format);

} // namespace orva::user::controls
