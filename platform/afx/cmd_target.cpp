// CCmdTarget: the root message map and the search of a class's map chain for
// a command's handler.
#include "afxwin.h"

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The root map holds only the terminating entry (null pfnCall) and has no base map, so every
    // chain of maps ends here.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                            UINT nCode, UINT nID)
{
    // The search runs from the most derived map through each base map, scanning entries in order
    // until the null terminator. The first match wins, so a derived class's entry hides a base
    // entry for the same id. The id range is inclusive: an entry for 100 to 105 matches both 100
    // and 105.
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* entry = pMap->lpEntries; entry->pfnCall != nullptr; ++entry)
            if (entry->nMessage == nMessage && entry->nCode == nCode && nID >= entry->nID &&
                nID <= entry->nLastID)
                return entry;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* entry =
        FindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (entry == nullptr)
        return FALSE;
    // With pHandlerInfo, the method only reports which target and entry would handle the command,
    // without calling the handler.
    if (pHandlerInfo != nullptr)
    {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = entry;
        return TRUE;
    }
    // The handler gets WM_COMMAND with the id in the low word, the code in the high word and
    // lParam 0. Its result value is dropped, and its return value becomes OnCmdMsg's.
    const afx_detail::Message msg{WM_COMMAND, MAKEWPARAM(nID, nCode), 0};
    LRESULT result = 0;
    return entry->pfnCall(this, msg, &result);
}
