// CString: the framework's counted string of 8-bit characters in the ANSI code
// page, with value semantics. It may hold embedded NULs; comparisons, like the
// C string functions they are documented to use, stop at the first one.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

#if defined(__GNUC__)
#define AFX_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define AFX_PRINTF_FORMAT(fmt, args)
#endif

class CString
{
public:
    CString() = default;
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    CString(LPCTSTR psz); // a null pointer gives an empty string
    CString(LPCTSTR pch, int nLength);
    explicit CString(TCHAR ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(TCHAR ch);

    CString& operator+=(const CString& other);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(TCHAR ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty();

    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch);

    operator LPCTSTR() const { return m_text.c_str(); }

    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;

    void Format(LPCTSTR pszFormat, ...) AFX_PRINTF_FORMAT(2, 3);
    void FormatV(LPCTSTR pszFormat, va_list args) AFX_PRINTF_FORMAT(2, 0);

    // The string table entry nID of the program's own module; FALSE, and the
    // string empty, when there is none or it is empty.
    BOOL LoadString(UINT nID);

    // Direct access for routines that write into a character array. The buffer
    // holds at least nMinBufLength characters plus the terminating NUL and is
    // valid until the next call that changes the string. ReleaseBuffer with -1
    // takes the length up to the first NUL.
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBuffer() { return GetBuffer(0); }
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_text;
};

CString operator+(const CString& left, const CString& right);
CString operator+(const CString& left, LPCTSTR right);
CString operator+(LPCTSTR left, const CString& right);
CString operator+(const CString& left, TCHAR right);

inline bool operator==(const CString& a, const CString& b)
{
    return a.Compare(b) == 0;
}
inline bool operator==(const CString& a, LPCTSTR b)
{
    return a.Compare(b) == 0;
}
inline bool operator==(LPCTSTR a, const CString& b)
{
    return b.Compare(a) == 0;
}
inline bool operator!=(const CString& a, const CString& b)
{
    return a.Compare(b) != 0;
}
inline bool operator!=(const CString& a, LPCTSTR b)
{
    return a.Compare(b) != 0;
}
inline bool operator!=(LPCTSTR a, const CString& b)
{
    return b.Compare(a) != 0;
}
inline bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}
inline bool operator<(const CString& a, LPCTSTR b)
{
    return a.Compare(b) < 0;
}
inline bool operator<(LPCTSTR a, const CString& b)
{
    return b.Compare(a) > 0;
}
inline bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}
inline bool operator>(const CString& a, LPCTSTR b)
{
    return a.Compare(b) > 0;
}
inline bool operator>(LPCTSTR a, const CString& b)
{
    return b.Compare(a) < 0;
}
inline bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}
inline bool operator<=(const CString& a, LPCTSTR b)
{
    return a.Compare(b) <= 0;
}
inline bool operator<=(LPCTSTR a, const CString& b)
{
    return b.Compare(a) >= 0;
}
inline bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
inline bool operator>=(const CString& a, LPCTSTR b)
{
    return a.Compare(b) >= 0;
}
inline bool operator>=(LPCTSTR a, const CString& b)
{
    return b.Compare(a) <= 0;
}
