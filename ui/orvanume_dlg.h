// The calculator dialog: the keyboard of 30 letter keys, the word being
// spelled with its result and hover fields, and the word strip across the top.
#pragma once

#include <afxwin.h>

#include "key_table.h"
#include "my_button.h"
#include "resource.h"
#include "word.h"

class CORVANUMEDlg : public CDialog
{
public:
    CORVANUMEDlg(CWnd* pParent = NULL);
    virtual ~CORVANUMEDlg();

    enum
    {
        IDD = IDD_MAIN_DIALOG
    };

    CmyButton m_keys[KEY_COUNT]; // element i shows key index i
    CBitmap m_glyphs;            // the loaded glyph strip, shared by the keys
    CWord m_word;                // m_count letters in m_letters
    int m_colorMode;             // 1 colour strip, 0 black; set before DoModal
    int m_method;                // the way of counting, METHOD_GREAT ...; set before DoModal
    CString m_result;            // the result field, IDC_RESULT
    CString m_hoverText;         // the hover field, IDC_HOVER_TEXT
    HBRUSH m_bkBrush;            // the dialog's background; made in OnInitDialog
    int m_lastHover;             // key whose label the hover field shows, -1 none
    HICON m_hIcon;               // the shared application icon
    HACCEL m_hAccel;             // the copy and paste shortcuts

    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnClear();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnCopySum();
    afx_msg void OnCopyWord();
    afx_msg void OnPasteWord();
    afx_msg void OnMethodGreat();
    afx_msg void OnMethodStandard();
    afx_msg void OnMethodOrdinal();
    afx_msg void OnMethodReduced();
    DECLARE_MESSAGE_MAP()

private:
    BOOL OnKeyPressed(int nKey);
    BOOL OnKeyHover(int nKey);
    void CreateKeys(CPoint origin);
    void LoadGlyphs();
    void PaintWordStrip(CDC* pDC);
    void ShowAboutBox();
    void InvalidateWordStrip();
    BOOL TypeLetter(const MSG* pMsg);
    CString SumText();
    void PutOnClipboard(UINT nFormat, const void* pData, SIZE_T nBytes);
    void ShowMethodSums(CMenu* pPopup);
    void ChooseMethod(int nMethod);
};
