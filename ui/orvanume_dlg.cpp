#include "orvanume_dlg.h"

#include "glyph_strip.h"

CORVANUMEDlg::CORVANUMEDlg(CWnd* pParent)
    : CDialog(CORVANUMEDlg::IDD, pParent), m_colorMode(1), m_method(METHOD_GREAT), m_bkBrush(NULL),
      m_lastHover(-1)
{
    m_hIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    m_hAccel = ::LoadAccelerators(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_ACCELERATORS));
}

CORVANUMEDlg::~CORVANUMEDlg()
{
    if (m_bkBrush != NULL)
        ::DeleteObject(m_bkBrush);
}

void CORVANUMEDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RESULT, m_result);
    DDX_Text(pDX, IDC_HOVER_TEXT, m_hoverText);
}

BEGIN_MESSAGE_MAP(CORVANUMEDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_COPY_SUM, OnCopySum)
ON_COMMAND(ID_COPY_WORD, OnCopyWord)
ON_COMMAND(ID_PASTE_WORD, OnPasteWord)
ON_COMMAND(ID_METHOD_GREAT, OnMethodGreat)
ON_COMMAND(ID_METHOD_STANDARD, OnMethodStandard)
ON_COMMAND(ID_METHOD_ORDINAL, OnMethodOrdinal)
ON_COMMAND(ID_METHOD_REDUCED, OnMethodReduced)
END_MESSAGE_MAP()

BOOL CORVANUMEDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_bkBrush = ::CreateSolidBrush(BACKGROUND_COLOR);

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL)
    {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    // The keyboard stands centred on the dialog. The framework centres the
    // dialog on the screen only after this, so its window rectangle still
    // starts at the screen's corner and its right and bottom are its size.
    CRect rect;
    GetWindowRect(&rect);
    const CPoint origin(rect.right / 2 - 220, rect.bottom / 2 - 193);

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_word.Clear();
    m_lastHover = -1;
    LoadGlyphs();
    CreateKeys(origin);
    return TRUE; // the first tab stop, Clear, takes the focus
}

void CORVANUMEDlg::CreateKeys(CPoint origin)
{
    const int x0 = origin.x;
    const int y0 = origin.y;
    for (int i = 0; i < KEY_COUNT; i++)
    {
        m_keys[i].m_pGlyphs = &m_glyphs;
        m_keys[i].m_index = i;
        CRect keyRect(x0 + g_keyX[i], y0 + g_keyY[i], x0 + g_keyX[i] + KEY_SIZE,
                      y0 + g_keyY[i] + KEY_SIZE);
        m_keys[i].Create("", BS_OWNERDRAW | WS_CHILD, keyRect, this, IDC_KEY_FIRST + i);
        m_keys[i].ShowWindow(SW_SHOW);
    }
}

void CORVANUMEDlg::LoadGlyphs()
{
    m_glyphs.DeleteObject();
    m_glyphs.LoadBitmap(GlyphStripId(m_colorMode));
}

BOOL CORVANUMEDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The keys' commands carry a key index, not a window, in lParam. Any
    // window may post them, so an index that names no key is dropped whole.
    if (wParam == ID_KEY_PRESSED || wParam == ID_KEY_HOVER)
    {
        if (lParam < 0 || lParam >= KEY_COUNT)
            return TRUE;
        const int nKey = static_cast<int>(lParam);
        return wParam == ID_KEY_PRESSED ? OnKeyPressed(nKey) : OnKeyHover(nKey);
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CORVANUMEDlg::OnKeyPressed(int nKey)
{
    const int nBefore = m_word.m_count;
    m_word.AddLetter(nKey);
    // One slot changes: the letter added or the one taken away. A full word
    // or an empty one's delete changes none.
    if (m_word.m_count != nBefore)
    {
        CRect slot = WordSlotArea(nBefore < m_word.m_count ? nBefore : m_word.m_count);
        InvalidateRect(&slot, TRUE);
    }
    UpdateData(TRUE);
    m_result = ResultText(m_word.WordSum(m_method));
    UpdateData(FALSE);
    return TRUE;
}

BOOL CORVANUMEDlg::OnKeyHover(int nKey)
{
    if (nKey == m_lastHover)
        return TRUE;
    UpdateData(TRUE);
    m_lastHover = nKey;
    m_hoverText = KeyLabel(nKey, m_method);
    UpdateData(FALSE);
    return TRUE;
}

void CORVANUMEDlg::OnClear()
{
    m_word.Clear();
    UpdateData(TRUE);
    m_result = ResultText(m_word.WordSum(m_method));
    UpdateData(FALSE);
    InvalidateWordStrip();
}

void CORVANUMEDlg::InvalidateWordStrip()
{
    CRect area = WordStripArea();
    InvalidateRect(&area, TRUE);
}

void CORVANUMEDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        ShowAboutBox();
    else
        CDialog::OnSysCommand(nID, lParam);
}

HBRUSH CORVANUMEDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only the dialog's own background takes the strips' colour; the
    // controls keep the system colours.
    if (m_bkBrush != NULL && pWnd->GetSafeHwnd() == m_hWnd)
        return m_bkBrush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CORVANUMEDlg::OnPaint()
{
    CPaintDC dc(this);
    if (IsIconic())
    {
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        CRect rect;
        GetClientRect(&rect);
        const int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    }
    else
    {
        PaintWordStrip(&dc);
    }
}

HCURSOR CORVANUMEDlg::OnQueryDragIcon()
{
    return m_hIcon;
}
