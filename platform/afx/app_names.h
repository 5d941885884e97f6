// The names the framework gives an application from its module's path: the
// file name without extension, and the help file beside the module. Both
// separators are accepted, as a path may come from either kind of system.
#pragma once

#include "afx.h"

namespace afx_detail
{

CString ModuleBaseName(LPCTSTR path);
CString HelpFilePath(LPCTSTR path);

} // namespace afx_detail
