// The framework's window classes; the header a framework application includes.
// The application object and its entry, windows with message maps, dialogs
// with data exchange, buttons and menus. The GDI wrappers are in afxgdi.h,
// the message-map macros in afxmsg.h.
#pragma once

#include "afx.h"
#include "afxgdi.h"
#include "afxmsg.h"
#include "afxtypes.h"

class CDataExchange;
class CMenu;
class CWinApp;
class CWinThread;
class CWnd;

// Command ids the framework itself handles, and the first string of its own
// range in a program's string table: the application's title.
#define ID_HELP 0xE146
#define AFX_IDS_APP_TITLE 0xE000
// Help contexts of windows and dialogs: this base plus their resource id.
#define HID_BASE_RESOURCE 0x00020000UL
// The framework's private messages: "which help context is yours?" (lParam
// the context found so far, 0 for none; a window that gives help returns
// TRUE) and the modal loop's idle call.
#define WM_COMMANDHELP 0x0365
#define WM_KICKIDLE 0x036A

// RunModalLoop's flags
#define MLF_NOIDLEMSG 0x0001  // no WM_ENTERIDLE to the owner
#define MLF_NOKICKIDLE 0x0002 // no WM_KICKIDLE to the window
#define MLF_SHOWONIDLE 0x0004 // show the window the first time the queue is empty

// An object that takes commands: looks them up in its message map.
class CCmdTarget : public CObject
{
public:
    CCmdTarget() = default;

    // nCode is the notification code (CN_COMMAND for menus, accelerators and
    // posted commands). With pHandlerInfo, only reports whether a handler
    // exists and which, without calling it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // The first entry for nMessage with this code and an id range holding nID,
    // searching this class's map and then its bases'.
    static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                           UINT nCode, UINT nID);

    DECLARE_MESSAGE_MAP()
};

// A thread of the user interface: its main window, its message loop and the
// idle time between messages.
class CWinThread : public CCmdTarget
{
public:
    CWinThread() = default;

    // When the window that m_pMainWnd names is destroyed, the thread's loop
    // ends: WM_QUIT is posted and m_pMainWnd becomes NULL.
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur{}; // the message the loop of Run is handling

    virtual BOOL InitInstance();
    // The message loop: until WM_QUIT, then ExitInstance, whose value it returns.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // lCount counts the calls since the last message; return TRUE to be
    // called again before waiting. Frees the temporary objects.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual BOOL PumpMessage();
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();

private:
    POINT m_ptLastMouse{-1, -1};
};

// The application object: one global instance, built during static
// initialisation (see AFX_INIT_APP). The entry code calls InitInstance, runs
// the message loop only when it returns TRUE, then ExitInstance.
class CWinApp : public CWinThread
{
public:
    // Without a name, the application is named by string AFX_IDS_APP_TITLE of
    // its resources, or else by its module's file name without extension.
    CWinApp(LPCTSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCTSTR m_pszExeName = nullptr;      // the module's file name without extension
    LPCTSTR m_pszHelpFilePath = nullptr; // the module's path with the extension .HLP
    LPCTSTR m_pszRegistryKey = nullptr;  // set by SetRegistryKey

    virtual BOOL InitInstance();
    virtual int ExitInstance(); // the exit code: WM_QUIT's, or 0

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;

    // Asks the system's help viewer for m_pszHelpFilePath, for the main window.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // The ID_HELP command (F1): help for the window that has the focus, in the
    // context it names through WM_COMMANDHELP, else the help file's contents.
    afx_msg void OnHelp();

    // Settings in the registry, under
    // HKEY_CURRENT_USER\Software\<registry key>\<application name>\<section>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

private:
    friend int AFXAPI AfxWinMain(HINSTANCE, HINSTANCE, LPTSTR, int);
    friend BOOL AFXAPI AfxWinInit(HINSTANCE, HINSTANCE, LPTSTR, int);

    // The strings the public pointers above point into.
    CString m_strAppName, m_strRegistryKey;
    CString m_strExeName, m_strHelpFilePath, m_strCmdLine;
};

// The entry: what WinMain calls. Returns the exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The first part of it: records the instance, the command line and the names.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine,
                       int nCmdShow);

CWinApp* AFXAPI AfxGetApp();
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
// The module the program runs from; before the entry, the main module.
HINSTANCE AFXAPI AfxGetInstanceHandle();
// Where dialog templates, strings and icons are loaded from.
HINSTANCE AFXAPI AfxGetResourceHandle();

// A region, as RedrawWindow takes one.
class CRgn : public CGdiObject
{
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

// A window. A window created or attached through a CWnd is that object's for
// its life: messages reach the object's message map, and when the window goes
// (WM_NCDESTROY) the object lets go of it. Any other window seen through
// FromHandle gets a temporary CWnd, freed at idle time.
class CWnd : public CCmdTarget
{
public:
    CWnd() = default;
    // A window still attached is destroyed with its object.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    static CWnd* PASCAL FromHandle(HWND hWnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    static void PASCAL DeleteTempMap();

    // Fails for a null handle, when this object has a window already, or when
    // the window belongs to another object.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attaches and routes the window's messages through the message map; the
    // window's own procedure gets what the map leaves (Default).
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation. The window is subclassed when CreateWindowEx returns, so the
    // messages of creation itself reach only the class's own procedure.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Wrappers of the Windows API for this window
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void UpdateWindow();
    BOOL ShowWindow(int nCmdShow);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    // The window menu, a temporary CMenu; bRevert restores the standard one.
    CMenu* GetSystemMenu(BOOL bRevert) const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    CWnd* SetFocus();
    static CWnd* PASCAL GetFocus();
    static CWnd* PASCAL GetActiveWindow();

    // Centres a pop-up window over its owner (over the screen when it has
    // none, or the owner is hidden or minimized), a child over its parent;
    // the result is kept on the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // The owner a modal window opened for pParent is to have: pParent's first
    // non-child ancestor; without pParent, the main window's. Null when the
    // main window has no window yet.
    static CWnd* PASCAL GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);

    // Data exchange: TRUE pulls the controls' contents into the members and
    // validates them; FALSE pushes the members into the controls. FALSE when
    // the exchange failed (a control missing, or validation).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Dispatches the thread's messages until EndModalLoop; returns its result.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // The message being handled, given to the window's own procedure.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PostNcDestroy();

    // A command (lParam 0) goes to OnCmdMsg; a control's notification is
    // first offered to the control itself (reflection).
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification this window sent its parent, offered back by the
    // parent; TRUE when this window handled it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers the message being handled to the child that sent it.
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);

    // Default handlers: what the window's own procedure does.
    afx_msg void OnPaint();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg HCURSOR OnQueryDragIcon();
    // Reflects to the control asking, then the default colours.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // pWnd is the window the user asked in (this one or a child); pos is on
    // the screen, (-1, -1) when the keyboard asked.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    // Reflects to the control being drawn, else the default.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnNcDestroy();

    WNDPROC m_pfnSuper = nullptr; // the window's own procedure, once subclassed
    int m_nModalResult = 0;
    UINT m_nFlags = 0;

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    friend class CWinThread;
    friend class CDialog;

    static LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL Subclass(HWND hWnd);
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
};

// The window procedure of every framework window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// A dialog box from a template in the resources (or in memory), run modally.
// The dialog is created as a modeless window with its owner disabled and runs
// in the framework's modal loop, so PreTranslateMessage sees its messages.
class CDialog : public CWnd
{
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual ~CDialog();

    // A template in memory instead of a resource; it must outlive DoModal.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // The value given to EndDialog; -1 when the box could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    // The first push of data exchange; TRUE lets the dialog manager give the
    // focus to the first control with a tab stop.
    virtual BOOL OnInitDialog();

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Commands the dialog does not handle go to its owner, then the application.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // OK pulls the data and ends the box with IDOK, unless the pull fails.
    virtual void OnOK();
    virtual void OnCancel();

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    LPCTSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()

private:
    BOOL ShouldCenterAfterInit(const RECT& before, DWORD styleBefore) const;
};

// The dialog procedure of every framework dialog: only WM_INITDIALOG is its
// own; everything else reaches the dialog through AfxWndProc.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The direction and place of one data exchange.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;

    // The control's window; a missing control fails the exchange.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed: the focus returns to the last control
    // prepared, and UpdateData returns FALSE.
    [[noreturn]] void Fail();

    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// A control's text and a CString. A push sets the text only when it differs,
// so an unchanged field is not redrawn.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A check box's state (0, 1, 2 for indeterminate) and an int. A value outside
// 0 ... 2 is replaced by 0 before a push.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);

// A push button, check box or owner-drawn button.
class CButton : public CWnd
{
public:
    CButton() = default;
    virtual ~CButton();

    using CWnd::Create;
    // A "Button" window; BS_* styles choose its kind.
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID);

    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;

    // Draws an owner-drawn (BS_OWNERDRAW) button; the parent's WM_DRAWITEM is
    // reflected here. Objects selected into the item's DC are restored before
    // it returns. The default draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};

// A menu. A menu created or attached through a CMenu is destroyed with it;
// FromHandle gives temporary objects for the others, which never destroy theirs.
class CMenu : public CObject
{
public:
    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    static CMenu* PASCAL FromHandle(HMENU hMenu);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HMENU hNewMenu);
    HMENU Detach();
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    // A menu from the resources (AfxGetResourceHandle) or from a template in
    // memory, attached to this object; FALSE when it has a menu already.
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // Both return the previous state, or 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

    UINT GetMenuState(UINT nID, UINT nFlags) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // The popup menu an item opens, as a temporary object; null for others.
    CMenu* GetSubMenu(int nPos) const;

    // Shows this popup menu at a screen point for pWnd, which gets its
    // messages and, once the menu has gone, the command chosen. lpRect is
    // not used. With TPM_RETURNCMD, the command chosen or 0.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
