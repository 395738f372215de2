// The desktop window: an SDL2 window with an OpenGL 3.3 core context (or SDL's offscreen
// driver for screenshots without a display), vsync, and its size in pixels.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::desktop {

struct WindowOptions {
    std::string title;  // the game gives its name
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // SDL falls back to its offscreen driver when there is no display. A player would get
    // an invisible game, so that only counts as a window when asked for: here (screenshot
    // runs) or with SDL_VIDEODRIVER=offscreen.
    bool allowOffscreen = false;
};

class Window {
  public:
    // Opens the window and makes its context current. Null when there is no display or no
    // OpenGL 3.3 context; `error` says why.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    // The drawable size in pixels (differs from the window size on high-density screens).
    int PixelWidth() const;
    int PixelHeight() const;
    void Present();
    // After a size change: some drivers pick up the new drawable size only on MakeCurrent.
    void Resized();
    std::string VideoDriver() const;
    std::string GlDescription() const;

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::desktop
