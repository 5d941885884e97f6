// CGdiObject, CBitmap and CBrush: GDI objects owned by their wrappers.
#include "afxwin.h"

#include "gdi_handle_map.h"

namespace
{

using GdiObjectMap = afx_detail::GdiHandleMap<HGDIOBJ, CGdiObject, &CGdiObject::m_hObject>;

GdiObjectMap& Objects()
{
    return GdiObjectMap::Instance();
}

// A temporary object of the class that fits what the handle is, so that a later
// CBitmap::FromHandle or CBrush::FromHandle of the same handle finds it.
std::unique_ptr<CGdiObject> MakeTemporaryFor(HGDIOBJ h)
{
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
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return Objects().FromHandle<CGdiObject>(hObject,
                                            [hObject] { return MakeTemporaryFor(hObject); });
}

void PASCAL CGdiObject::DeleteTempMap()
{
    Objects().DeleteTemporary();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr || m_hObject != nullptr || Objects().IsAttached(hObject))
        return FALSE;
    Objects().SetPermanent(hObject, this);
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h != nullptr)
        Objects().RemovePermanent(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr || !::DeleteObject(m_hObject))
        return FALSE;
    Detach();
    return TRUE;
}

namespace
{

// Takes a newly made handle, or releases it when it cannot be attached.
BOOL Adopt(CGdiObject& owner, HGDIOBJ made)
{
    if (made == nullptr)
        return FALSE;
    if (owner.Attach(made))
        return TRUE;
    ::DeleteObject(made);
    return FALSE;
}

} // namespace

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return Objects().FromHandle<CBitmap>(hBitmap, [] { return std::make_unique<CBitmap>(); });
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Adopt(*this, ::LoadBitmap(AfxGetInstanceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Adopt(*this, ::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (m_hObject != nullptr)
        return FALSE;
    HDC hdc = pDC != nullptr ? pDC->m_hDC : nullptr;
    return Adopt(*this, ::CreateCompatibleBitmap(hdc, nWidth, nHeight));
}

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return Objects().FromHandle<CBrush>(hBrush, [] { return std::make_unique<CBrush>(); });
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Adopt(*this, ::CreateSolidBrush(crColor));
}
