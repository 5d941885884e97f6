// Turning device-independent bitmaps (as the kernel's reader describes them)
// into the stand-in's device-dependent bitmaps and icon images.
#pragma once

#include "gdi_objects.h"

#include "../kernel/dib.h"

namespace orva::gdi
{

// A new bitmap handle holding the picture of `dib`, in colour or monochrome;
// null (with the last error set) when it is too large.
HBITMAP BitmapFromDib(const orva::kernel::Dib& dib, bool mono);

} // namespace orva::gdi
