// A host without a screen: surfaces go nowhere, no input ever arrives, and
// the clipboard is the program's own. The active host falls back to one
// while no other is set.
#pragma once

#include "host.h"

namespace orva::host
{

class NoScreenHost : public Host
{
public:
    Size ScreenSize() const override { return {1024, 768}; }
    std::uint32_t Milliseconds() const override;
    SurfaceId CreateSurface(const Rect&, SurfaceRole, SurfaceId) override
    {
        return ++m_lastSurface;
    }
    void DestroySurface(SurfaceId) override {}
    void MoveSurface(SurfaceId, const Rect&) override {}
    void ShowSurface(SurfaceId, bool) override {}
    void MinimizeSurface(SurfaceId, bool) override {}
    void StackSurfaces(std::span<const SurfaceId>) override {}
    void ActivateSurface(SurfaceId) override {}
    void SetSurfaceTitle(SurfaceId, std::string_view) override {}
    void SetSurfaceIcon(SurfaceId, const PixelView&) override {}
    void Present(SurfaceId, const PixelView&, std::span<const Rect>) override {}
    std::optional<Event> WaitEvent(std::uint32_t timeoutMs) override;
    void SetClipboardText(std::string_view utf8) override { m_clipboard = std::string(utf8); }
    std::optional<std::string> ClipboardText() override { return m_clipboard; }
    bool EndRequested() const override { return false; }

private:
    SurfaceId m_lastSurface = kNoSurface;
    std::optional<std::string> m_clipboard;
};

} // namespace orva::host
