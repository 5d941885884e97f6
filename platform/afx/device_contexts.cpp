// CDC: a device context owned by its wrapper.
#include "afx_handle_map.h"
#include "afxgdi.h"

namespace
{

using DCMap = afx_detail::HandleMap<HDC, CDC, &CDC::m_hDC, afx_detail::TemporariesByHeldHandle>;

// All CDC objects share one handle map: it records which wrapper holds which HDC, and it makes the
// temporary wrappers that FromHandle returns and DeleteTempMap removes.
DCMap& DCs()
{
    return DCMap::Instance();
}

// A null wrapper passes a null handle to the API instead of being dereferenced; e.g.
// CreateCompatibleDC(nullptr) makes a DC compatible with the screen.
HDC SafeHdc(const CDC* pDC)
{
    return pDC != nullptr ? pDC->m_hDC : nullptr;
}

HGDIOBJ SafeHandle(const CGdiObject* pObject)
{
    return pObject != nullptr ? pObject->m_hObject : nullptr;
}

} // namespace

CDC::~CDC()
{
    // A wrapper owns the DC it holds, whether created or attached: the destructor detaches the DC,
    // then deletes it.
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return DCs().FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    DCs().DeleteTemporary();
}

BOOL CDC::Attach(HDC hDC)
{
    // Attach refuses a null handle, and also a wrapper that already holds a DC, so the held DC is
    // never overwritten.
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    return DCs().Attach(*this, hDC);
}

HDC CDC::Detach()
{
    return DCs().Detach(*this);
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC != nullptr)
        return FALSE;
    return afx_detail::AttachNew(*this, ::CreateCompatibleDC(SafeHdc(pDC)), ::DeleteDC);
}

BOOL CDC::DeleteDC()
{
    // When ::DeleteDC fails, the handle stays attached to this wrapper.
    if (m_hDC == nullptr || !::DeleteDC(m_hDC))
        return FALSE;
    Detach();
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // The previously selected bitmap comes back as the wrapper CBitmap::FromHandle finds or makes
    // for it; the caller selects that wrapper again to restore the DC.
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, SafeHandle(pBitmap))));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    HGDIOBJ previous = ::SelectObject(m_hDC, SafeHandle(pObject));
    // HGDI_ERROR, which signals a failed selection, gives null instead of a wrapper around that
    // value.
    return previous == HGDI_ERROR ? nullptr : CGdiObject::FromHandle(previous);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) const
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, SafeHdc(pSrcDC), xSrc, ySrc, dwRop);
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    return ::GetClipBox(m_hDC, lpRect);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ::SetBkColor(m_hDC, crColor);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}
