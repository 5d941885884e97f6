// The sum and the word to the clipboard, and a pasted text typed into the
// word; from the keyboard shortcuts or the context menu of the dialog's
// background and fields.
#include "orvanume_dlg.h"

#include "hebrew_text.h"

#include <string.h>

void CORVANUMEDlg::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The keys and the buttons keep their own right click.
    const HWND hWnd = pWnd->GetSafeHwnd();
    if (hWnd != m_hWnd && hWnd != ::GetDlgItem(m_hWnd, IDC_RESULT) &&
        hWnd != ::GetDlgItem(m_hWnd, IDC_HOVER_TEXT))
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_CONTEXT_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return;
    // What has nothing to act on is grayed.
    const BOOL bCanPaste =
        m_word.m_count < MAX_LETTERS && ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    pPopup->EnableMenuItem(ID_COPY_SUM,
                           MF_BYCOMMAND | (SumText().IsEmpty() ? MF_GRAYED : MF_ENABLED));
    pPopup->EnableMenuItem(ID_COPY_WORD,
                           MF_BYCOMMAND | (m_word.m_count == 0 ? MF_GRAYED : MF_ENABLED));
    pPopup->EnableMenuItem(ID_PASTE_WORD, MF_BYCOMMAND | (bCanPaste ? MF_ENABLED : MF_GRAYED));
    ShowMethodSums(pPopup);
    if (point.x == -1 && point.y == -1)
    {
        // From the keyboard: at the result field.
        CRect field;
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_RESULT), &field);
        point = field.CenterPoint();
    }
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

CString CORVANUMEDlg::SumText()
{
    UpdateData(TRUE);
    CString sum;
    for (int i = 0; i < m_result.GetLength(); i++)
        if (m_result[i] != ' ')
            sum += m_result[i];
    return sum;
}

void CORVANUMEDlg::OnCopySum()
{
    const CString sum = SumText();
    if (!sum.IsEmpty())
        PutOnClipboard(CF_TEXT, static_cast<LPCTSTR>(sum), sum.GetLength() + 1);
}

void CORVANUMEDlg::OnCopyWord()
{
    if (m_word.m_count == 0)
        return;
    WCHAR text[MAX_WORD_TEXT + 1];
    const int nLength = WordToText(m_word, text);
    PutOnClipboard(CF_UNICODETEXT, text, (nLength + 1) * sizeof(WCHAR));
}

void CORVANUMEDlg::PutOnClipboard(UINT nFormat, const void* pData, SIZE_T nBytes)
{
    if (!::OpenClipboard(m_hWnd))
        return;
    HGLOBAL hData = ::EmptyClipboard() ? ::GlobalAlloc(GMEM_MOVEABLE, nBytes) : NULL;
    if (void* pTo = hData != NULL ? ::GlobalLock(hData) : NULL)
    {
        memcpy(pTo, pData, nBytes);
        ::GlobalUnlock(hData);
        if (::SetClipboardData(nFormat, hData) != NULL)
            hData = NULL; // the clipboard's now
    }
    if (hData != NULL)
        ::GlobalFree(hData);
    ::CloseClipboard();
}

void CORVANUMEDlg::OnPasteWord()
{
    if (!::OpenClipboard(m_hWnd))
        return;
    int keys[MAX_LETTERS];
    int nKeys = 0;
    HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    if (const WCHAR* pText = hData != NULL ? static_cast<const WCHAR*>(::GlobalLock(hData)) : NULL)
    {
        // The text ends at its NUL, or at the block's end if it has none.
        const int nMax = static_cast<int>(::GlobalSize(hData) / sizeof(WCHAR));
        int nLength = 0;
        while (nLength < nMax && pText[nLength] != 0)
            nLength++;
        nKeys = TextToKeys(pText, nLength, keys, MAX_LETTERS - m_word.m_count);
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    // Letter by letter, as typed.
    for (int i = 0; i < nKeys; i++)
        PostMessage(WM_COMMAND, ID_KEY_PRESSED, keys[i]);
}
