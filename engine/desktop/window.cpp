/*
 * Opens an SDL window with an OpenGL context and ties the life of SDL to it. Open goes through
 * fixed steps: start video, refuse an unwanted offscreen driver, set the context attributes,
 * create window and context, then choose the vsync mode. A failed step puts its reason in `error`
 * and returns null. The other methods rely on the window and context that Open made.
 */
#include "engine/desktop/window.h"

#include <SDL.h>

#include "engine/desktop/gl.h"
#include "engine/log.h"

namespace engine::desktop {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL names the driver it really chose only after video has started, so this check cannot come
    // earlier.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && SDL_strcmp(driver, "offscreen") == 0;
    if (offscreen && !options.allowOffscreen &&
        !(requested && SDL_strcmp(requested, "offscreen") == 0)) {
        error = "no display found";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#if defined(__EMSCRIPTEN__)
    // WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync where the driver has it, else plain vsync; without either the loop
    // still runs, just unthrottled.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // Set explicitly, since the driver's own default may be to wait for the screen.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    Log::Info(Str("desktop: window ", w->PixelWidth(), "x", w->PixelHeight(), " on '",
                  w->VideoDriver(), "', ", w->GlDescription()));
    return w;
}

// The context goes before the window it belongs to. Either may be null when Open gave up halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // The window is the last of SDL to go (audio closes first), and SDL_Quit also lets go
    // of the session bus connection SDL opened.
    SDL_Quit();
}

// At least 1, even when SDL reports 0, so a ratio of the two sizes has no zero divisor.
int Window::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w > 0 ? w : 1;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h > 0 ? h : 1;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

void Window::Resized() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

std::string Window::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "?";
}

// Needs a current context, as glGetString has nothing to report without one; a null answer becomes
// "?".
std::string Window::GlDescription() const {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

}  // namespace engine::desktop
