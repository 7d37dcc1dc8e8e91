#include "platform/drivers/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/input/Input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser ends a touch with touchcancel when it takes the touch over (the notification shade
// pulled down mid-drag), and SDL reports that as the finger going up. The page notes the touches
// it cancelled, before SDL sees them, so that the pump can tell the two apart.
EM_JS(void, WatchCancelledTouches, (), {
    if (Module.cancelledTouches) return;
    Module.cancelledTouches = new Set();
    window.addEventListener("touchcancel", (e) => {
        for (const touch of e.changedTouches) Module.cancelledTouches.add(touch.identifier);
    }, {capture : true, passive : true});
});
EM_JS(int, TakeCancelledTouch, (double finger), {
    return Module.cancelledTouches && Module.cancelledTouches.delete(finger) ? 1 : 0;
});
#endif

namespace {
/// Whether the touch of this finger, now reported up, was cancelled rather than lifted.
bool TouchWasCancelled(SDL_FingerID finger) {
#ifdef __EMSCRIPTEN__
    return TakeCancelledTouch(static_cast<double>(finger)) != 0;
#else
    (void)finger;  // desktop touch screens report no cancellation
    return false;
#endif
}

/// The initial window size: the logical screen scaled down, keeping its shape, to fit within
/// 90% of the display's usable area.
SDL_Point InitialWindowSize(int logicalWidth, int logicalHeight) {
    SDL_Rect usable{0, 0, logicalWidth, logicalHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
    }
    const float fit =
        std::min({0.9f * static_cast<float>(usable.w) / static_cast<float>(logicalWidth),
                  0.9f * static_cast<float>(usable.h) / static_cast<float>(logicalHeight), 1.0f});
    return {std::max(1, static_cast<int>(static_cast<float>(logicalWidth) * fit)),
            std::max(1, static_cast<int>(static_cast<float>(logicalHeight) * fit))};
}

/// What draws an accelerated renderer: the GL_RENDERER string of a GL one (such as "llvmpipe
/// (LLVM 15.0.6, 256 bits)" or a GPU's name), else SDL's name for the renderer.
std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return "unknown";
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return name;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : name;
}

KeyCode GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_z:
            return KeyCode::Z;
        case SDLK_x:
            return KeyCode::X;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return KeyCode::None;
    }
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int logicalWidth, int logicalHeight, bool vsync,
                                           RendererRequest setting, std::optional<RendererRequest> environment) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SdlWindow: SDL could not start video: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    // From here the destructor undoes whatever part of the start-up succeeded.
    std::unique_ptr<SdlWindow> w(new SdlWindow(logicalWidth, logicalHeight));
    w->ttfStarted_ = TTF_Init() == 0;
    if (!w->ttfStarted_)
        Debug::LogError(std::string("SdlWindow: SDL_ttf could not start: ") + TTF_GetError());
    w->imageStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!w->imageStarted_)
        Debug::LogError(std::string("SdlWindow: SDL_image has no PNG support: ") + IMG_GetError());

    // A software renderer writes its frames straight to the window (shared memory on X11),
    // rather than through a GL texture that a CPU-drawn GL would scale and copy once more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Scaled sprites and the letterboxed view are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SDL_Point size = InitialWindowSize(logicalWidth, logicalHeight);
    w->window_ = SDL_CreateWindow("mitosis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        Debug::LogError(std::string("SdlWindow: could not open the window: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 accelerated =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    std::string drawnBy;  // what draws the accelerated renderer; empty: there is none
    if (environment.value_or(setting) != RendererRequest::Software) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, accelerated);
        if (w->renderer_)
            drawnBy = RendererName(w->renderer_);
        else
            Debug::Log(std::string("SdlWindow: no accelerated renderer (") + SDL_GetError() + ")");
    }
    // SDL_RENDER_DRIVER may already have made the accelerated request a software renderer.
    const bool alreadySoftware = drawnBy == "software";
    if (alreadySoftware || ChooseRenderer(drawnBy, setting, environment) == RendererKind::Software) {
        if (w->renderer_ && !alreadySoftware) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
        if (!w->renderer_)
            w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        w->software_ = true;
    }
    if (!w->renderer_) {
        Debug::LogError(std::string("SdlWindow: could not create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    Debug::Log(std::string("SdlWindow: drawing ") + (w->software_ ? "in software" : "with GL") +
               (drawnBy.empty() || alreadySoftware ? std::string() : " (GL renderer: " + drawnBy + ")"));
    w->SetLogicalSize(logicalWidth, logicalHeight);
#ifdef __EMSCRIPTEN__
    WatchCancelledTouches();
#endif
    return w;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    if (imageStarted_) IMG_Quit();
    SDL_Quit();
}

void SdlWindow::SetLogicalSize(int width, int height) {
    logicalWidth_ = width;
    logicalHeight_ = height;
    // SDL letterboxes the logical screen and reports mouse and finger positions in its units.
    if (SDL_RenderSetLogicalSize(renderer_, width, height) != 0)
        Debug::LogError(std::string("SdlWindow: could not set the logical size: ") + SDL_GetError());
}

bool SdlWindow::PumpEvents(InputState& input, WindowSignals* signals) {
    WindowSignals ignored;
    WindowSignals& seen = signals ? *signals : ignored;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    seen.redraw = true;
                // Not "hidden": SDL reports one while it opens the window.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    seen.events.push_back(WindowSignals::Event::FocusLost);
                break;
            // Mouse events that SDL makes up from touches are skipped: the finger events carry them.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    input.QueuePointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                    seen.events.push_back(WindowSignals::Event::PointerPressed);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    input.QueuePointerUp();
                    seen.events.push_back(WindowSignals::Event::PointerReleased);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.QueuePointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            // Finger positions arrive normalised over the logical screen (SDL maps them through the
            // letterbox), so scaling by the logical size gives logical pixels.
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_) break;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                input.QueuePointerDown({e.tfinger.x * static_cast<float>(logicalWidth_),
                                        e.tfinger.y * static_cast<float>(logicalHeight_)});
                seen.events.push_back(WindowSignals::Event::PointerPressed);
                break;
            case SDL_FINGERMOTION:
                if (fingerDown_ && e.tfinger.fingerId == finger_)
                    input.QueuePointerMove({e.tfinger.x * static_cast<float>(logicalWidth_),
                                            e.tfinger.y * static_cast<float>(logicalHeight_)});
                break;
            case SDL_FINGERUP:
                // Asked of every finger, so that no note of a cancelled touch stays behind.
                if (const bool cancelled = TouchWasCancelled(e.tfinger.fingerId);
                    fingerDown_ && e.tfinger.fingerId == finger_) {
                    fingerDown_ = false;
                    if (cancelled) {
                        input.QueuePointerCancel();
                    } else {
                        input.QueuePointerUp();
                        seen.events.push_back(WindowSignals::Event::PointerReleased);
                    }
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    ToggleFullscreen();
                    break;
                }
                if (e.key.keysym.sym == SDLK_m) seen.muteKey = true;
                if (e.key.keysym.sym == SDLK_F9) seen.saveReplayKey = true;
                if (e.key.keysym.sym == SDLK_ESCAPE) seen.events.push_back(WindowSignals::Event::Escape);
                if (KeyCode key = GameKey(e.key.keysym.sym); key != KeyCode::None) input.QueueKeyDown(key);
                break;
            default:
                break;
        }
    }
    return open;
}

void SdlWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The logical size keeps the game letterboxed in either mode.
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogError(std::string("SdlWindow: cannot switch full screen: ") + SDL_GetError());
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool SdlWindow::WaitForEvent(double seconds) const {
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0)) == 1;
}
