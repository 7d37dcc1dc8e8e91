#include "app/WindowDriver.h"

#include <cstdlib>
#include <optional>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#endif

#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/core/Printable.h"
#ifdef __EMSCRIPTEN__
#include "platform/drivers/web/BundledFontLocator.h"
#else
#include "platform/drivers/sdl/FontLocator.h"
#endif
#include "platform/drivers/sdl/SdlRenderer.h"
#include "platform/drivers/sdl/SdlWindow.h"

namespace {
#ifdef __EMSCRIPTEN__
constexpr SdlRenderer::FontFinder kFindFont = &BundledFontLocator::FindChineseFont;
#else
constexpr SdlRenderer::FontFinder kFindFont = &FontLocator::FindChineseFont;
#endif

bool DrawScene(SdlRenderer& renderer, Engine& engine) {
    return renderer.DrawFrame(engine.roots(), engine.resources(), engine.options().screenWidth,
                              engine.options().screenHeight);
}
}  // namespace

std::unique_ptr<WindowDriver> WindowDriver::Open(Engine& engine, const LaunchOptions& options) {
    // The setting is checked when it is read; the environment is the player's own, so a value
    // that means nothing is said once and left out.
    const RendererRequest setting = ParseRendererRequest(options.settings.renderer).value_or(RendererRequest::Auto);
    std::optional<RendererRequest> environment;
    if (const char* text = std::getenv(kRendererEnvironment); text && *text) {
        environment = ParseRendererRequest(text);
        if (!environment)
            Debug::LogError(std::string(kRendererEnvironment) + " '" + Printable(text) +
                            "' is none of auto, software, gl; the renderer setting holds");
    }
    auto window = SdlWindow::Open(options.screen.width, options.screen.height, true, setting, environment);
    if (!window) return nullptr;
    return std::unique_ptr<WindowDriver>(new WindowDriver(engine, std::move(window)));
}

WindowDriver::WindowDriver(Engine& engine, std::unique_ptr<SdlWindow> window)
    : engine_(engine), window_(std::move(window)), renderer_(std::make_unique<SdlRenderer>(*window_, kFindFont)) {
    engine_.SetStage(FrameStage::Render, [this](float) { frameDrawn_ = DrawScene(*renderer_, engine_) || frameDrawn_; });
}

WindowDriver::~WindowDriver() {
    engine_.SetStage(FrameStage::Render, {});
    renderer_.reset();
    window_.reset();
}

bool WindowDriver::PumpEvents() {
    WindowSignals signals;
    InputState dropped;
    const bool wasPaused = pause_.paused();
    if (!window_->PumpEvents(wasPaused ? dropped : engine_.input(), &signals)) return false;
    // A release while paused still ends a press the game saw before the pause; a release the game
    // never saw pressed does nothing.
    if (wasPaused && signals.Has(WindowSignals::Event::PointerReleased)) engine_.input().QueuePointerUp();
    if (signals.redraw) renderer_->RedrawNextFrame();
    pause_.Apply(signals);
    if (!pause_.paused()) pausedFrameDrawn_ = false;
    if (signals.muteKey && onMute_) onMute_();
    if (signals.saveReplayKey && onSaveReplay_) onSaveReplay_();
    return true;
}

void WindowDriver::ShowPaused() {
    if (!pausedFrameDrawn_) {
        // The overlay changes the frame; should it not, the window shows the last one again.
        if (!DrawScene(*renderer_, engine_)) renderer_->ShowLastFrame();
        pausedFrameDrawn_ = true;
        frameDrawn_ = false;
    } else if (eventWhilePaused_) {
        renderer_->ShowLastFrame();  // uncovered, resized or pointed at: the same frame again
    } else {
        return;
    }
    eventWhilePaused_ = false;
    window_->Present();
}

void WindowDriver::Present() {
    if (!frameDrawn_) return;
    frameDrawn_ = false;
    window_->Present();
}

bool WindowDriver::SaveScreenshot(const std::string& pngPath, std::string& error) {
    return renderer_->SaveScreenshot(pngPath, error);
}

void WindowDriver::HoldFrameRate(int rate) {
#ifdef __EMSCRIPTEN__
    // A page draws on the browser's animation frames (about 60 a second), and a wait here would
    // block the page: a lower rate skips animation frames instead.
    const int interval = rate > 0 ? std::max(1, static_cast<int>(std::lround(60.0 / rate))) : 1;
    if (interval != browserInterval_) emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    browserInterval_ = interval;
#else
    if (rate <= 0) rate = window_->RefreshRate();
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    std::this_thread::sleep_until(lastFrameEnd_ + frame);
#endif
    lastFrameEnd_ = std::chrono::steady_clock::now();
}

void WindowDriver::WaitForInput(double seconds) {
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace a paused page too, and the canvas keeps showing the
    // frame last drawn: a wait here would only block the page.
    (void)seconds;
#else
    eventWhilePaused_ = window_->WaitForEvent(seconds) || eventWhilePaused_;
#endif
    lastFrameEnd_ = std::chrono::steady_clock::now();
}
