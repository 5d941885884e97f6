// The order test program's application object. It exits with 0 only when it
// was built first and the labels right after it, in their order.
#include <afxwin.h>

#include "order_log.h"

#include <cstdio>

namespace
{

class COrderApp : public CWinApp
{
public:
    COrderApp() { ConstructionLog().push_back("app"); }

    virtual BOOL InitInstance()
    {
        const std::vector<std::string> expected = {"app", "label 0", "label 1", "label 2",
                                                   "unordered"};
        m_inOrder = ConstructionLog() == expected;
        if (!m_inOrder)
            for (const std::string& entry : ConstructionLog())
                std::fprintf(stderr, "built: %s\n", entry.c_str());
        return FALSE;
    }

    virtual int ExitInstance() { return m_inOrder ? 0 : 1; }

private:
    bool m_inOrder = false;
};

COrderApp theApp AFX_INIT_APP;

} // namespace
