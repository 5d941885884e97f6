// The framework's GDI wrappers: objects that own a bitmap, brush or device context and
// release it when they go, and the device contexts of painting and of a window's client area.
#pragma once

#include "afx.h"

class CWnd;

// Ownership: an object owns the handle it created or was given with Attach and releases it
// when destroyed; Detach hands the handle back without releasing it. FromHandle gives the
// object a handle is attached to or, for any other handle, a temporary object that never
// releases it and lives until DeleteTempMap. A handle is attached to at most one object.
class CGdiObject : public CObject
{
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();

    // Fails for a null handle, when this object already holds one, or when another object
    // has this handle attached.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();

    // A delete the system refuses (the object is still selected into a DC) keeps the
    // handle attached, so that it is released later instead of lost.
    BOOL DeleteObject();
};

class CDC;

class CBitmap : public CGdiObject
{
public:
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);

    // From the resources of AfxGetInstanceHandle(). Each Create and Load call fails,
    // making nothing, when this object already holds a bitmap.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    // Where the framework documents an exception for a brush that cannot be made, this one
    // stays empty (m_hObject null).
    explicit CBrush(COLORREF crColor);

    static CBrush* PASCAL FromHandle(HBRUSH hBrush);

    BOOL CreateSolidBrush(COLORREF crColor);

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

// A device context. One made with CreateCompatibleDC or given with Attach is deleted with
// it; selected objects are the caller's to restore first, as the system requires.
class CDC : public CObject
{
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HDC hDC); // fails as CGdiObject::Attach does
    HDC Detach();

    // pDC null: compatible with the screen. Fails, making nothing, when this object
    // already holds a DC.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC(); // a refused delete keeps the DC attached

    // The object selected before, from FromHandle (so possibly temporary); null on failure.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop) const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF SetTextColor(COLORREF crColor);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    int GetClipBox(LPRECT lpRect) const;
};

// The DC of a WM_PAINT handler: BeginPaint when made, EndPaint when destroyed.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

// The DC of a window's client area (of the screen for a null window): GetDC when made,
// ReleaseDC when destroyed.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
