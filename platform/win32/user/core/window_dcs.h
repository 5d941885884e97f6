// The DCs open on windows: made on a window's visible parts, released, and
// dropped with their window. What needs painting and when is painting.h's.
#pragma once

#include "user/core/window_table.h"

namespace orva::user
{

struct ClipOptions
{
    bool wholeWindow = false;
    bool clipChildren = false;
    bool clipSiblings = false;
};

// `limit`, in client coordinates, narrows the DC further when given. A DC made
// for BeginPaint is released only by its window's EndPaint.
HDC MakeWindowDC(Window& w, const ClipOptions& options, const RectRegion* limit,
                 bool forPaint = false);
bool ReleaseWindowDC(HDC hdc);
// EndPaint's part: releases `hdc` if it is the paint DC of `hwnd`.
void ReleasePaintDC(HWND hwnd, HDC hdc);
void ReleaseDCsOf(HWND hwnd);

} // namespace orva::user
