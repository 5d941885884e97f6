// The host on SDL2: one borderless SDL window per top-level surface, where
// the window system puts it; popup menus as SDL popup-menu windows and owned
// boxes kept above their owner, both off the taskbar; the caption handed to
// the window manager to drag through SDL's hit test; every surface magnified
// by a whole factor and input mapped back. The display is opened when the
// window system first needs the screen. The frame, caption and menus are the
// window system's own drawing: this host only shows pixels and passes input.
#pragma once

#include "host/host.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orva::host
{

class SdlHost final : public Host
{
public:
    // `programName` names the program in the one line said on a failure.
    SdlHost(std::string programName, int magnification);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // True once the host has said it could not show a window.
    bool Failed() const { return m_failed; }

    Size ScreenSize() const override;
    std::uint32_t Milliseconds() const override;
    SurfaceId CreateSurface(const Rect& screenRect, SurfaceRole role, SurfaceId owner) override;
    void DestroySurface(SurfaceId surface) override;
    void MoveSurface(SurfaceId surface, const Rect& screenRect) override;
    void ShowSurface(SurfaceId surface, bool shown) override;
    void MinimizeSurface(SurfaceId surface, bool minimized) override;
    void StackSurfaces(std::span<const SurfaceId> bottomToTop) override;
    void SetSurfaceTitle(SurfaceId surface, std::string_view title) override;
    void SetSurfaceIcon(SurfaceId surface, const PixelView& icon) override;
    void Present(SurfaceId surface, const PixelView& pixels,
                 std::span<const Rect> changed) override;
    std::optional<Event> WaitEvent(std::uint32_t timeoutMs) override;

private:
    struct Surface
    {
        SurfaceId id = kNoSurface;
        SDL_Window* window = nullptr;
        SurfaceRole role = SurfaceRole::Main;
        SurfaceId owner = kNoSurface;
        int magnification = 1;
        Rect rect; // the window system's screen pixels
        bool shown = false;
        bool minimized = false;
        SDL_Surface* presentedTo = nullptr; // the window surface last drawn into
        std::vector<std::uint32_t> scratch;
    };

    bool DisplayOpen() const;
    void Fail(const std::string& what) const;
    Surface* Find(SurfaceId id);
    Surface* FindWindow(std::uint32_t windowId);
    Point ScreenPoint(std::uint32_t windowId, int x, int y);
    void RaiseTopmost();
    std::optional<Event> Translate(const SDL_Event& e);
    std::optional<Event> TranslateWindowEvent(const SDL_WindowEvent& e);
    static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* area, void* data);

    std::string m_programName;
    int m_magnification;
    enum class Display
    {
        Unopened,
        Open,
        Failed,
    };
    mutable Display m_display = Display::Unopened;
    mutable bool m_failed = false;
    std::map<SurfaceId, std::unique_ptr<Surface>> m_surfaces;
    SurfaceId m_next = 1;
    std::vector<SurfaceId> m_order; // bottom to top
    SurfaceId m_raised = kNoSurface;
    Point m_pointer;
};

} // namespace orva::host
