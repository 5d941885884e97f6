// 8 points at 96 dots per inch: a character height of 11 pixels, which is the
// 13-pixel strike of MS Sans Serif.
#include "user/core/window_system.h"

namespace orva::user
{
namespace
{

HFONT Make(int weight)
{
    return CreateFontA(-11, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

} // namespace

HFONT CreateCaptionFont()
{
    return Make(FW_BOLD);
}

HFONT CreateMenuFont(bool bold)
{
    return Make(bold ? FW_BOLD : FW_NORMAL);
}

ScopedFont::ScopedFont(HDC hdc, HFONT font)
    : m_hdc(hdc), m_font(font), m_old(font != nullptr ? SelectObject(hdc, font) : nullptr)
{
}

ScopedFont::~ScopedFont()
{
    if (m_old != nullptr)
        SelectObject(m_hdc, m_old);
    if (m_font != nullptr)
        DeleteObject(m_font);
}

} // namespace orva::user
