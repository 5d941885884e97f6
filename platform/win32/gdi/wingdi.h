// The graphics device interface of the stand-in: bitmaps, device contexts,
// raster operations, brushes and text.
#pragma once

#include "../windef.h"
