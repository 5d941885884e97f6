// The fonts the frames and menus draw with, in the classic scheme: the caption
// font (8-point MS Sans Serif, bold) and the menu font (the same, normal).
// Each call makes a new font; the caller deletes it.
#pragma once

#include "user/winuser.h"

namespace orva::user
{

HFONT CreateCaptionFont();
HFONT CreateMenuFont(bool bold);

// Selects a font into a DC for one scope and deletes it afterwards.
class ScopedFont
{
public:
    ScopedFont(HDC hdc, HFONT font);
    ~ScopedFont();
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    HDC m_hdc;
    HFONT m_font;
    HGDIOBJ m_old;
};

} // namespace orva::user
