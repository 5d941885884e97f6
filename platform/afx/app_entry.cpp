// The entry: AfxWinMain runs the application object's InitInstance, its
// message loop only when InitInstance succeeds, then ExitInstance.
#include "afx_state.h"
#include "app_names.h"

#include <string>

namespace
{

// GetModuleFileName returns the full buffer size when the name was cut off, so any length that is
// not below the size doubles the buffer (260, 520, 1040…) and tries again; a zero length (failure)
// gives an empty string.
CString ModulePath(HINSTANCE hInstance)
{
    std::string buffer(260, '\0'); // MAX_PATH, grown when a path is longer
    for (;;)
    {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = ::GetModuleFileName(hInstance, buffer.data(), size);
        if (length == 0)
            return CString();
        if (length < size)
            return CString(buffer.data(), static_cast<int>(length));
        buffer.resize(buffer.size() * 2); // truncated: try a larger buffer
    }
}

CString TitleString(HINSTANCE hInstance)
{
    CString title;
    TCHAR buffer[256];
    // LoadString returns the number of characters copied, or 0 when the title string is absent;
    // the empty title then makes AfxWinInit fall back to the executable's name.
    const int length = ::LoadString(hInstance, AFX_IDS_APP_TITLE, buffer, 256);
    if (length > 0)
        title = CString(buffer, length);
    return title;
}

} // namespace

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    app->m_hInstance = hInstance;
    app->m_strCmdLine = lpCmdLine;
    // m_lpCmdLine points into the application's own string rather than the caller's argument.
    app->m_lpCmdLine = app->m_strCmdLine.GetBuffer();
    app->m_nCmdShow = nCmdShow;

    const CString path = ModulePath(hInstance);
    app->m_strExeName = afx_detail::ModuleBaseName(path);
    app->m_pszExeName = app->m_strExeName;
    app->m_strHelpFilePath = afx_detail::HelpFilePath(path);
    app->m_pszHelpFilePath = app->m_strHelpFilePath;
    // A name given to the constructor is kept; otherwise the title resource is used, else the base
    // name, e.g. C:\Apps\Paint.exe without a title gives "Paint".
    if (app->m_pszAppName == nullptr)
    {
        const CString title = TitleString(hInstance);
        app->m_strAppName = !title.IsEmpty() ? title : app->m_strExeName;
        app->m_pszAppName = app->m_strAppName;
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    // Without an application object, or when initialisation fails, InitInstance never runs and the
    // entry returns -1.
    if (app == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;

    int exitCode = 0;
    // Run ends by returning ExitInstance's result itself, so ExitInstance runs exactly once on
    // either path.
    if (app->InitInstance())
        exitCode = app->Run();
    else
    {
        // A main window InitInstance left behind is not kept past the entry.
        if (app->m_pMainWnd != nullptr)
            app->m_pMainWnd->DestroyWindow();
        exitCode = app->ExitInstance();
    }
    // IdleCleanup runs once more after both paths, whatever InitInstance or the loop did.
    afx_detail::IdleCleanup();
    return exitCode;
}
