#include "engine/desktop/desktop_loop.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/camera.h"
#include "engine/desktop/audio_output.h"
#include "engine/desktop/frame_times.h"
#include "engine/desktop/gl.h"
#include "engine/desktop/gpu_cache.h"
#include "engine/desktop/input_mapper.h"
#include "engine/desktop/scene_renderer.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/ui_renderer.h"
#include "engine/desktop/window.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/world.h"

namespace engine::desktop {
namespace {

Key FromScancode(SDL_Scancode code) {
    // SDL numbers the letters, the digits (1 to 9, then 0) and the keypad's digits in a row.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        default:
            return Key::Other;
    }
}

int FromSdlButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The press lands on a widget the player operates (a button, a slider), not on the look
// area or a picture: the UI takes it, so it neither fires nor turns the view.
bool OverOperableWidget(Vector2 point) {
    const std::vector<ui::Graphic*> hits = ui::EventSystem::RaycastAll(point);
    if (hits.empty()) return false;
    for (const Transform* t = &hits.front()->GetTransform(); t; t = t->Parent())
        if (const auto* s = t->GetObject().GetComponent<ui::Selectable>();
            s && s->IsActiveAndEnabled())
            return true;
    return false;
}

// How long ago the game started, to the kernel's clock tick (a hundredth of a second) on
// Linux, from the page's navigation in the browser; nothing where that cannot be told.
std::optional<double> SecondsSinceStart() {
#if defined(__EMSCRIPTEN__)
    return emscripten_get_now() / 1000.0;
#elif defined(__linux__)
    std::ifstream stat("/proc/self/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), {}};
    // The start is field 22, counted after the command's name, which may hold spaces.
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field) fields >> skipped;
    unsigned long long startTicks = 0;
    timespec now{};
    if (!(fields >> startTicks) || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
#else
    return std::nullopt;
#endif
}

}  // namespace

struct DesktopLoop::Impl {
    Impl(Window& w, World& wd, InputMap controls)
        : window(w),
          world(wd),
          ui(cache, Font::Load(WASHER_DEFAULT_FONT)),
          mapper(std::move(controls)) {}

    Window& window;
    World& world;
    GpuCache cache;
    // Made after the first frame is shown, or for it when a camera looks at a scene from the
    // start: the first screen (the splash) has no 3D and need not wait for its shaders.
    std::optional<SceneRenderer> scene;
    bool sceneFailed = false;
    UiRenderer ui;
    AudioOutput audio;
    InputMapper mapper;
    bool minimized = false;
    Vector2 mousePixels;  // from the bottom-left corner, in drawable pixels
    int64_t framesDrawn = 0;

    float PixelScale() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.Handle(), &w, &h);
        return w > 0 ? static_cast<float>(window.PixelWidth()) / static_cast<float>(w) : 1.0f;
    }

    void UpdateMouse(int x, int y) {
        const float s = PixelScale();
        mousePixels = {static_cast<float>(x) * s,
                       static_cast<float>(window.PixelHeight()) - static_cast<float>(y) * s};
    }

    ui::InputField* FocusedField() const {
        for (ui::InputField* f : world.FindObjectsOfType<ui::InputField>())
            if (f->IsFocused()) return f;
        return nullptr;
    }

    void HandleEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                world.GetPlatform().Quit();
                break;
            case SDL_TEXTINPUT:
                if (ui::InputField* field = FocusedField()) field->AppendText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // While a text field has the keyboard, keys edit it and move nothing.
                if (ui::InputField* field = FocusedField()) {
                    const SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_BACKSPACE) field->Backspace();
                    if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE)
                        field->EndEdit();
                    break;
                }
                // F11 or Alt+Enter switches between the window and the whole screen.
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_F11 ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    const bool full =
                        (SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(window.Handle(),
                                            full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    break;
                }
                [[fallthrough]];
            case SDL_KEYUP:
                if (!e.key.repeat)
                    mapper.KeyChanged(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                UpdateMouse(e.button.x, e.button.y);
                const int b = FromSdlButton(e.button.button);
                if (b >= 0) {
                    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    // A press anywhere else takes the keyboard away from a text field.
                    if (down)
                        if (ui::InputField* field = FocusedField();
                            field && !ui::EventSystem::IsReachable(field->GetObject(), mousePixels))
                            field->EndEdit();
                    mapper.MouseButtonChanged(b, down, down && OverOperableWidget(mousePixels));
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                UpdateMouse(e.motion.x, e.motion.y);
                const float s = PixelScale();
                mapper.MouseMoved(static_cast<float>(e.motion.xrel) * s,
                                  static_cast<float>(e.motion.yrel) * s);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        window.Resized();
                        world.GetPlatform().SetScreenSize(window.PixelWidth(),
                                                          window.PixelHeight());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        world.NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        mapper.ReleaseAll();
                        world.NotifyFocus(false);
                        break;
                    // A browser tab going out of sight is the page's minimise.
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (minimized) break;
                        Log::Info("desktop: the window is out of sight; the game pauses");
                        minimized = true;
                        audio.SetPaused(true);
                        world.NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (!minimized) break;
                        Log::Info("desktop: the window is in sight again; the game goes on");
                        minimized = false;
                        audio.SetPaused(false);
                        world.NotifyPause(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    // What the devices did since the last frame.
    void FeedInput() {
        mapper.rightButtonIsFinger = Input::TouchPresent();
        const MappedInput m = mapper.FeedFrame(mousePixels);
        // Escape is the phone's back key: what is on screen (an ad's close button, the
        // game's own screens) takes it during the frame. It never leaves the game: the
        // window's close button does.
        if (m.back)
            Input::SetButton(kBackButton, true);
        else if (!m.backHeld)
            Input::SetButton(kBackButton, false);
    }

    // The loop's state between frames, so the browser can call one frame at a time.
    LoopOptions run;
    uint64_t frequency = 1, start = 0, last = 0, fpsStart = 0, lastShown = 0;
    int64_t frames = 0;
    std::vector<double> frameMs;  // this second's, from one shown frame to the next
    // When the frames are measured or saved, each is drawn to the end before the next starts:
    // a swap that does not wait (the offscreen driver's) would otherwise let frames pile up
    // in the driver, be counted as done, and land all at once later.
    bool finishEachFrame = false;
    std::function<void(int)> ended;

    void Begin(const LoopOptions& options) {
        run = options;
        frequency = SDL_GetPerformanceFrequency();
        start = last = fpsStart = lastShown = SDL_GetPerformanceCounter();
        frames = 0;
        frameMs.clear();
        finishEachFrame = options.printFps || !options.screenshot.empty();
    }

    double Seconds(uint64_t from, uint64_t to) const {
        return static_cast<double>(to - from) / static_cast<double>(frequency);
    }

    // One frame; false when the loop is to end instead.
    bool Frame() {
        Platform& platform = world.GetPlatform();
        if (platform.QuitRequested() || sceneFailed) return false;
        if (run.frames && frames >= *run.frames) return false;
        if (run.stop && run.stop()) return false;
        const uint64_t now = SDL_GetPerformanceCounter();
        if (run.maxSeconds && Seconds(start, now) >= *run.maxSeconds) return false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        if (platform.QuitRequested()) return false;
        // The first frame has no previous one to measure against: take a nominal 1/60 s.
        const float delta = frames == 0 ? 1.0f / 60.0f : static_cast<float>(Seconds(last, now));
        last = now;
        // The devices' state goes in before the frame, so the world's own input latch at the
        // start of the frame sees this frame's presses and releases.
        FeedInput();
        world.Step(delta);
        if (finishEachFrame) glFinish();
        window.Present();
        if (frames == 0) {
            if (const std::optional<double> age = SecondsSinceStart())
                Log::Info(Str("desktop: the first frame shown ", *age, " s after the start"));
            // Not for a run that ends with this frame: nobody would see the scene.
            if (!scene && !(run.frames && *run.frames <= 1)) MakeScene();
        }
#if !defined(__EMSCRIPTEN__)
        // Nothing is seen while minimised and vsync may not hold the loop back: idle instead
        // of spinning (the browser stops calling a hidden page by itself).
        if (minimized) SDL_Delay(50);
#endif
        ++frames;
        if (run.printFps) PrintFps();
        return true;
    }

    // Once a second: the frame rate, and the median and the 99th percentile of the second's
    // frame times.
    void PrintFps() {
        const uint64_t shown = SDL_GetPerformanceCounter();
        frameMs.push_back(1000.0 * Seconds(lastShown, shown));
        lastShown = shown;
        const double elapsed = Seconds(fpsStart, shown);
        if (elapsed < 1.0) return;
        const UploadStats& up = cache.FrameStats();
        std::printf(
            "fps: %.1f (median %.2f ms, 99th percentile %.2f ms a frame, %d objects drawn, "
            "last frame uploaded %zu bytes, shadow map drawn %lld times so far)\n",
            static_cast<double>(frameMs.size()) / elapsed, FramePercentile(frameMs, 0.5),
            FramePercentile(frameMs, 0.99), scene ? scene->LastDrawCount() : 0, up.bytes,
            static_cast<long long>(scene ? scene->ShadowMapRenders() : 0));
        std::fflush(stdout);
        fpsStart = shown;
        frameMs.clear();
    }

    int Finish() {
        int status = sceneFailed ? 1 : 0;
        if (!run.screenshot.empty()) {
            // The presented frame is gone from the back buffer: draw the final state once more.
            Render();
            if (!WriteScreenshot(run.screenshot, window.PixelWidth(), window.PixelHeight()))
                status = 1;
        }
        const UploadStats& total = cache.TotalStats();
        Log::Info(Str("desktop: ", frames, " frames; textures uploaded whole ", total.wholeUploads,
                      " times (", total.bytes - total.regionBytes, " bytes), by changed rectangle ",
                      total.regionUploads, " times (", total.regionBytes, " bytes)"));
        return status;
    }

    // The scene's shaders; a loop whose shaders do not build ends before its next frame.
    void MakeScene() {
        scene.emplace(cache);
        if (scene->Ready()) return;
        Log::Error("desktop: the scene's shaders do not build (see the log); the game stops");
        sceneFailed = true;
    }

    // A material's pattern goes to the GPU, with its smaller copies, in the first frames of
    // the scene that shows it, one a frame, rather than in the frame the player first turns
    // towards it: 2 to 13 ms in the middle of play otherwise.
    static constexpr int kPreparingFrames = 120;
    const Camera* preparedFor = nullptr;
    int preparingFrames = 0;
    void PrepareMaterials() {
        // A new main camera is a new scene (or a level's own view).
        if (Camera::Main() != preparedFor) {
            preparedFor = Camera::Main();
            preparingFrames = kPreparingFrames;
        }
        if (preparingFrames <= 0) return;
        --preparingFrames;
        world.ForEachComponentOfType<MeshRenderer>(false, [&](MeshRenderer* renderer) {
            const SurfaceLayers* layers =
                renderer->sharedMaterial ? renderer->sharedMaterial->layers.get() : nullptr;
            return !layers || !(cache.Prepare(layers->under) || cache.Prepare(layers->dirt));
        });
    }

    void Render() {
        const int w = window.PixelWidth(), h = window.PixelHeight();
        // Whole pixel rows only: a row the UI covers in part still shows the scene.
        const ui::EdgeCover cover =
            ui::OpaqueEdgeCover(world, {static_cast<float>(w), static_cast<float>(h)});
        if (!scene && Camera::Main()) MakeScene();
        ui.Prepare(world);
        if (scene) {
            PrepareMaterials();
            scene->Draw(world, w, h,
                        {.bottom = static_cast<int>(std::floor(cover.bottom)),
                         .top = static_cast<int>(std::floor(cover.top))});
        } else {
            // As the scene renderer clears a world without a camera.
            glViewport(0, 0, w, h);
            glClearColor(0.12f, 0.12f, 0.13f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        ui.Draw(world, w, h);
        audio.Update();
        cache.EndFrame();
        // One check is enough to catch a driver that refuses what we ask; checking every
        // frame would stall the pipeline.
        if (framesDrawn == 0) CheckGlError("the first frame");
        ++framesDrawn;
    }
};

DesktopLoop::DesktopLoop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopLoop::~DesktopLoop() = default;

std::unique_ptr<DesktopLoop> DesktopLoop::Create(Window& window, World& world, InputMap controls,
                                                 std::string& error) {
    auto impl = std::make_unique<Impl>(window, world, std::move(controls));
    if (!impl->ui.Ready()) {
        error = "the shaders do not build (see the log)";
        return nullptr;
    }
    Impl* raw = impl.get();
    world.GetPlatform().SetScreenSize(window.PixelWidth(), window.PixelHeight());
    world.AddRenderHook([raw] { raw->Render(); });
    if (SDL_GetNumTouchDevices() > 0) {
        Input::SetTouchPresent(true);
        Log::Info("desktop: a touch screen is attached; the touch controls are shown");
    }
    Log::Info("desktop: F11 toggles the whole screen, Escape is the back key");
    return std::unique_ptr<DesktopLoop>(new DesktopLoop(std::move(impl)));
}

int DesktopLoop::Run(const LoopOptions& options) {
    impl_->Begin(options);
    while (impl_->Frame()) {
    }
    return impl_->Finish();
}

#if defined(__EMSCRIPTEN__)
void DesktopLoop::RunInBrowser(const LoopOptions& options, std::function<void(int)> ended) {
    impl_->Begin(options);
    impl_->ended = std::move(ended);
    // The browser calls us once per display frame; nothing here blocks.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            Impl& s = *static_cast<Impl*>(arg);
            if (s.Frame()) return;
            emscripten_cancel_main_loop();
            const int status = s.Finish();
            if (s.ended) s.ended(status);
        },
        impl_.get(), 0, false);
}
#endif

}  // namespace engine::desktop
