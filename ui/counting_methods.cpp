// The ways of counting: the context menu shows the word's sum under each
// and checks the one chosen; choosing one, from the menu or by Ctrl+1 ...
// Ctrl+4, recounts the result and hover fields and stores the choice at once,
// so that a program ended by force still keeps it.
#include "orvanume_dlg.h"

#include "calculator_settings.h"

void CORVANUMEDlg::ShowMethodSums(CMenu* pPopup)
{
    const HMENU hPopup = pPopup->GetSafeHmenu();
    for (int nMethod = 0; nMethod < METHOD_COUNT; nMethod++)
    {
        const UINT nID = ID_METHOD_GREAT + nMethod;
        CString name;
        if (pPopup->GetMenuString(nID, name, MF_BYCOMMAND) == 0)
            continue; // a menu without the item keeps what it has
        CString item;
        item.Format("%s\t%d", static_cast<LPCTSTR>(name), m_word.WordSum(nMethod));
        ::ModifyMenu(hPopup, nID, MF_BYCOMMAND | MF_STRING, nID, item);
    }
    ::CheckMenuRadioItem(hPopup, ID_METHOD_GREAT, ID_METHOD_REDUCED, ID_METHOD_GREAT + m_method,
                         MF_BYCOMMAND);
}

void CORVANUMEDlg::ChooseMethod(int nMethod)
{
    m_method = nMethod;
    AfxGetApp()->WriteProfileInt(OPTIONS_SECTION, METHOD_ENTRY, m_method);
    UpdateData(TRUE);
    if (!m_result.IsEmpty()) // before the first key the field stays blank
        m_result = ResultText(m_word.WordSum(m_method));
    if (m_lastHover >= 0)
        m_hoverText = KeyLabel(m_lastHover, m_method);
    UpdateData(FALSE);
}

void CORVANUMEDlg::OnMethodGreat()
{
    ChooseMethod(METHOD_GREAT);
}

void CORVANUMEDlg::OnMethodStandard()
{
    ChooseMethod(METHOD_STANDARD);
}

void CORVANUMEDlg::OnMethodOrdinal()
{
    ChooseMethod(METHOD_ORDINAL);
}

void CORVANUMEDlg::OnMethodReduced()
{
    ChooseMethod(METHOD_REDUCED);
}
