// Frames and menus: the system menu, popup menus and their items. Included by
// winuser.h; the non-client geometry the frames share is in window_system.h.
#pragma once
