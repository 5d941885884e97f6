/*
 * Holds the thread state, made on first use, and frees temporary wrappers only when no handler is
 * running.
 */
#include "afx_state.h"

namespace afx_detail
{

ThreadState& State()
{
    static ThreadState state;
    return state;
}

void IdleCleanup()
{
    if (State().dispatchDepth != 0)
        return;
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

} // namespace afx_detail
