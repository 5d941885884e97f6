/*
 * CString keeps its text in a std::string, so the length is the string's size and embedded NULs
 * survive, while the LPCTSTR view and the comparisons stop at the first NUL. Null pointer
 * arguments act as empty text. Out-of-range indexes read 0, and writes to them are ignored. Direct
 * writes go between GetBuffer and ReleaseBuffer, and ReleaseBuffer sets the length back.
 */
#include "afxstr.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

CString::CString(LPCTSTR psz) : m_text(psz ? psz : "") {}

CString::CString(LPCTSTR pch, int nLength)
{
    // Copies exactly nLength characters, NULs included; a null pointer or a non-positive length
    // leaves the string empty.
    if (pch && nLength > 0)
        m_text.assign(pch, static_cast<std::size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_text.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz)
{
    // Assigning from our own buffer is allowed, so copy before replacing.
    m_text = std::string(psz ? psz : "");
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz)
{
    if (psz)
        m_text += std::string(psz);
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_text += ch;
    return *this;
}

void CString::Empty()
{
    m_text.clear();
    m_text.shrink_to_fit();
}

// Indexes outside 0 ... length-1 read as 0, and SetAt ignores them.
TCHAR CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        return 0;
    return m_text[static_cast<std::size_t>(nIndex)];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_text[static_cast<std::size_t>(nIndex)] = ch;
}

int CString::Compare(LPCTSTR psz) const
{
    return std::strcmp(m_text.c_str(), psz ? psz : "");
}

// Bytes go to tolower as unsigned char, the range it accepts, and the loop ends at the first
// difference or at this string's NUL. "abc" against "ABD" returns 'c' - 'd', which is -1.
int CString::CompareNoCase(LPCTSTR psz) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_text.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    for (;; ++a, ++b)
    {
        const int difference = std::tolower(*a) - std::tolower(*b);
        if (difference != 0 || *a == 0)
            return difference;
    }
}

void CString::Format(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    if (!pszFormat)
    {
        Empty();
        return;
    }
    // Format into a fresh buffer: the arguments may point into this string.
    va_list measure;
    va_copy(measure, args);
    // The copy is consumed here, which leaves args unread for the second call. "%d" with 42
    // measures 2, and that call writes the two digits and a NUL.
    const int length = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    if (length < 0)
    {
        Empty();
        return;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pszFormat, args);
    m_text = std::move(text);
}

// The buffer only grows, padding with NUL, so "abc" with GetBuffer(10) becomes ten characters.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    const std::size_t wanted = nMinBufLength > 0 ? static_cast<std::size_t>(nMinBufLength) : 0;
    if (wanted > m_text.size())
        m_text.resize(wanted, '\0');
    return m_text.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // Writing "hello" there and calling ReleaseBuffer() keeps the strlen, 5. A larger nNewLength
    // is clamped to the current size, so this never grows the string.
    std::size_t length =
        nNewLength < 0 ? std::strlen(m_text.c_str()) : static_cast<std::size_t>(nNewLength);
    m_text.resize(std::min(length, m_text.size()));
}

namespace
{

// What each operator+ gives: a copy of the left side with the right appended.
template <class Right> CString Joined(CString left, const Right& right)
{
    left += right;
    return left;
}

} // namespace

CString operator+(const CString& left, const CString& right)
{
    return Joined(left, right);
}

CString operator+(const CString& left, LPCTSTR right)
{
    return Joined(left, right);
}

CString operator+(LPCTSTR left, const CString& right)
{
    return Joined(CString(left), right);
}

CString operator+(const CString& left, TCHAR right)
{
    return Joined(left, right);
}

BOOL CString::LoadString(UINT nID)
{
    // LoadString truncates to the buffer, so grow it until the text fits; a
    // string table entry holds at most 65535 characters.
    HINSTANCE hInstance = ::GetModuleHandle(NULL);
    // A result of size-1 may be truncated, so the size doubles. A 300-character string gives 255
    // at 256, then 300 at 512, which fits.
    for (int size = 256; size <= 65536 * 2; size *= 2)
    {
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const int length = ::LoadString(hInstance, nID, buffer.data(), size);
        if (length < size - 1)
        {
            m_text.assign(buffer.data(), static_cast<std::size_t>(length > 0 ? length : 0));
            return length > 0;
        }
    }
    m_text.clear();
    return FALSE;
}
