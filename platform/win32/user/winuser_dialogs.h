// Dialogs and the standard controls (static, button): dialog styles, control
// styles and messages, the dialog manager's calls. Included by winuser.h.
#pragma once
