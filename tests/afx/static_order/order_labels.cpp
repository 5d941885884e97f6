// Static objects of the program's own: three labels that follow the
// application object, as the key table's do, and one without an order.
// Each checks when it goes that it goes before the application object, and
// the labels in reverse order; the process fails at once otherwise.
#include <afxwin.h>

#include "order_log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

int g_labelsGone = 0;

[[noreturn]] void FailAtExit(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::_Exit(3);
}

class Label
{
public:
    explicit Label(int index) : m_index(index)
    {
        ConstructionLog().push_back(index < 0 ? "unordered" : "label " + std::to_string(index));
    }
    ~Label()
    {
        if (AfxGetApp() == nullptr)
            FailAtExit("a label outlived the application object");
        if (m_index < 0)
            return;
        if (g_labelsGone != 2 - m_index)
            FailAtExit("the labels went in the wrong order");
        ++g_labelsGone;
    }
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

private:
    int m_index;
};

const Label g_labels[3] AFX_INIT_AFTER_APP = {Label(0), Label(1), Label(2)};
const Label g_unordered(-1);

} // namespace
