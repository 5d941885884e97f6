// The test application's windows: a main dialog built on a base dialog (for
// message-map chaining), controls that handle their own notifications, an
// owner-drawn key like the calculator's, and a box with a check box.
#pragma once

#include <afxwin.h>

#include "test_app/test_app_resource.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orva::test
{

using CallLog = std::vector<std::string>;

constexpr COLORREF kDialogColor = RGB(0, 64, 128);
constexpr COLORREF kStaticColor = RGB(200, 40, 40);
constexpr COLORREF kKeyColor = RGB(40, 160, 40);
constexpr COLORREF kPressedKeyColor = RGB(250, 200, 0);

// A push button that handles its own click.
class CReflectingButton : public CButton
{
public:
    CallLog* calls = nullptr;

protected:
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()
};

// A static that answers its parent's WM_CTLCOLORSTATIC itself.
class CColoredStatic : public CWnd
{
public:
    CColoredStatic();
    virtual ~CColoredStatic();

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_brush;
};

// A static whose WM_SETTEXT messages are counted.
class CTextCounter : public CWnd
{
public:
    int setTextCount = 0;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
};

// An owner-drawn key: reports clicks and pointer moves to its parent with
// private commands carrying its number, and paints itself one colour,
// another while pressed.
class CKey : public CButton
{
public:
    int m_index = 0;
    std::vector<std::pair<UINT, UINT>> draws; // itemAction, itemState

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    afx_msg void OnClicked();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// Buttons Base and Override are handled here; the main dialog overrides the second.
class CBaseDlg : public CDialog
{
public:
    explicit CBaseDlg(UINT nIDTemplate) : CDialog(nIDTemplate) {}

    CallLog calls;

protected:
    afx_msg void OnBaseOnly();
    afx_msg void OnOverriddenInBase();
    DECLARE_MESSAGE_MAP()
};

class CMainDlg : public CBaseDlg
{
public:
    CMainDlg();
    virtual ~CMainDlg();

    CString m_field;
    int m_check = 0;
    std::vector<std::pair<WPARAM, LPARAM>> privateCommands;
    std::vector<std::string> ctlColorAsked; // "dialog" or the control's id, per WM_CTLCOLOR*
    std::function<void()> onBoxItem;        // the system menu's Box item
    RECT rectAtInit{};                      // the window rectangle OnInitDialog found

    CReflectingButton m_reflecting;
    CColoredStatic m_colored;
    CTextCounter m_fieldCounter;
    CKey m_keys[2];

protected:
    virtual BOOL OnInitDialog();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(CDataExchange* pDX);

    afx_msg void OnOverriddenInDerived();
    afx_msg void OnPlain();
    afx_msg void OnReflectingInParent();
    afx_msg void OnUnknownPrivate();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_dialogBrush = nullptr;
};

class CBoxDlg : public CDialog
{
public:
    CBoxDlg() : CDialog(IDD_TEST_BOX) {}

    CString m_name;
    int m_option = 0;
    bool refuseOption = false;      // a pull with the option checked fails validation
    std::function<void()> onOption; // a click on the check box

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    afx_msg void OnOption();
    DECLARE_MESSAGE_MAP()
};

} // namespace orva::test
