// Each top-level window's surface: the screen-depth bitmap that every DC of
// the window and its children draws into, and its twin at the host, made in
// the role the desktop gives it (taskbar window, owned box, popup menu).
// Changed pixels are collected and handed to the host once per idle pass.
#pragma once

#include "user/core/window_table.h"

namespace orva::user
{

// False when the bitmap or the host's surface could not be made.
bool CreateSurface(Window& top);
void DestroySurface(Window& top);
// After the window rectangle changed: new size keeps the old pixels it can.
void PlaceSurface(Window& top);
void ShowSurface(Window& top, bool shown);
void MinimizeSurface(Window& top, bool minimized);
void SetSurfaceTitle(Window& top);
void MarkChanged(Window& top, const RECT& surfaceRect);
void RestackSurfaces();
// The window system made `top` active: the desktop gives its surface the keyboard.
void TellHostActive(const Window& top);
// Gives the host every changed rectangle of every showing top-level window.
void PresentChanges();

} // namespace orva::user
