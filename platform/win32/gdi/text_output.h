// Drawing a run of text in the selected font, shared by TextOut, ExtTextOut
// and DrawText. Layout of lines and alignment belongs to the callers.
#pragma once

#include "device_context.h"
#include "font_face.h"

#include <optional>
#include <string_view>

namespace orva::gdi
{

// The DC's font as drawn; none when the face could not be loaded.
std::optional<RealizedFont> SelectedFont(DeviceContext& dc);

struct RunOptions
{
    bool opaque = false;           // fill the cells with the background colour first
    const RECT* clip = nullptr;    // device rectangle the run must stay inside
    int underlineIndex = -1;       // a mnemonic: underline this character
    const INT* advances = nullptr; // per-character advances (ExtTextOut's lpDx)
};

// Draws `text` with its cell's top-left corner at `topLeft` (device pixels) in
// the DC's text colour; returns the run's width.
int DrawRun(DeviceContext& dc, POINT topLeft, std::string_view text, const RealizedFont& font,
            const RunOptions& options);

} // namespace orva::gdi
