// CGdiObject, CBitmap and CBrush: GDI objects owned by their wrappers.
#include "afx_handle_map.h"
#include "afxwin.h"

namespace
{

using GdiObjectMap = afx_detail::HandleMap<HGDIOBJ, CGdiObject, &CGdiObject::m_hObject,
                                           afx_detail::TemporariesByHeldHandle>;

GdiObjectMap& Objects()
{
    return GdiObjectMap::Instance();
}

// A temporary object of the class that fits what the handle is, so that a later
// CBitmap::FromHandle or CBrush::FromHandle of the same handle finds it.
std::unique_ptr<CGdiObject> MakeTemporaryFor(HGDIOBJ h)
{
    // GetObjectType returns 0 for a handle it cannot read, so such a handle, like a pen or a font,
    // gets a plain CGdiObject.
    switch (::GetObjectType(h))
    {
    case OBJ_BITMAP:
        return std::make_unique<CBitmap>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    default:
        return std::make_unique<CGdiObject>();
    }
}

} // namespace

CGdiObject::~CGdiObject()
{
    // Deletes the GDI object the wrapper holds; with no handle this does nothing.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    // The lambda is how the map makes a temporary; it probes the handle's type through
    // MakeTemporaryFor.
    return Objects().FromHandle<CGdiObject>(hObject,
                                            [hObject] { return MakeTemporaryFor(hObject); });
}

void PASCAL CGdiObject::DeleteTempMap()
{
    Objects().DeleteTemporary();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // An object holds at most one handle: a second Attach fails until Detach or DeleteObject
    // empties it.
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    return Objects().Attach(*this, hObject);
}

HGDIOBJ CGdiObject::Detach()
{
    return Objects().Detach(*this);
}

BOOL CGdiObject::DeleteObject()
{
    // If ::DeleteObject fails, for instance while the object is still selected into a DC, the
    // handle stays attached and FALSE is returned.
    if (m_hObject == nullptr || !::DeleteObject(m_hObject))
        return FALSE;
    // Detached only after the GDI object is gone.
    Detach();
    return TRUE;
}

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return Objects().FromHandle<CBitmap>(hBitmap);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // Each create and load method refuses a wrapper that already holds a handle, and passes
    // ::DeleteObject to AttachNew as the release for the new handle.
    if (m_hObject != nullptr)
        return FALSE;
    return afx_detail::AttachNew(*this, ::LoadBitmap(AfxGetInstanceHandle(), lpszResourceName),
                                 ::DeleteObject);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // MAKEINTRESOURCE turns the numeric ID into the name form, so both overloads share one path.
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits)
{
    if (m_hObject != nullptr)
        return FALSE;
    return afx_detail::AttachNew(*this, ::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits),
                                 ::DeleteObject);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (m_hObject != nullptr)
        return FALSE;
    HDC hdc = pDC != nullptr ? pDC->m_hDC : nullptr;
    return afx_detail::AttachNew(*this, ::CreateCompatibleBitmap(hdc, nWidth, nHeight),
                                 ::DeleteObject);
}

CBrush::CBrush(COLORREF crColor)
{
    // The BOOL result is dropped, so the constructor gives no sign of failure.
    CreateSolidBrush(crColor);
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return Objects().FromHandle<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    if (m_hObject != nullptr)
        return FALSE;
    return afx_detail::AttachNew(*this, ::CreateSolidBrush(crColor), ::DeleteObject);
}
