// The desktop window of a run: opens the SDL window and renderer, feeds window input to the
// engine, draws in the engine's render stage and presents each frame. It pauses the game while the
// window has no focus and on Escape, reports the M key (mute) and F9 (save a replay), and holds
// the frame rate the game asks for.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowPause.h"

class Engine;
class SdlWindow;
class SdlRenderer;

class WindowDriver {
public:
    /// None (with an error line in the log) when no window can be opened.
    static std::unique_ptr<WindowDriver> Open(Engine& engine, const LaunchOptions& options);
    ~WindowDriver();

    /// False once the player closes the window. While the game is paused the game's input is
    /// dropped (a release still reaches it, so a drag that a pause cut short ends).
    bool PumpEvents();
    /// While paused: draws and presents the scene as it stands (with the pause overlay) once, and
    /// afterwards presents that frame again only when something happened to the window, without
    /// advancing or redrawing the game.
    void ShowPaused();
    /// Shows the frame drawn in this frame's render stage; nothing when it drew nothing new.
    void Present();
    /// False, with the reason in `error`, when the screenshot cannot be written.
    bool SaveScreenshot(const std::string& pngPath, std::string& error);

    bool paused() const { return pause_.paused(); }
    /// The window's pause, for a script's pause and resume steps and for a recording of the run.
    WindowPause& pause() { return pause_; }
    /// Called when M is pressed.
    void SetMuteHandler(std::function<void()> handler) { onMute_ = std::move(handler); }
    /// Called when F9 is pressed.
    void SetSaveReplayHandler(std::function<void()> handler) { onSaveReplay_ = std::move(handler); }
    /// Waits, after a frame, until 1/rate seconds have passed since the previous frame ended; 0
    /// or less: the display's refresh rate. Presenting may already have waited for the display;
    /// where it does not (no vertical sync, a virtual display), this keeps the window from drawing
    /// frames nobody sees. In a page, runs only every 60/rate-th animation frame instead.
    void HoldFrameRate(int rate);
    /// While paused: waits until the player does something, or `seconds` at most, so that a
    /// paused game draws only when needed.
    void WaitForInput(double seconds);

private:
    WindowDriver(Engine& engine, std::unique_ptr<SdlWindow> window);

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    WindowPause pause_;
    bool pausedFrameDrawn_ = false;
    bool frameDrawn_ = false;  ///< the render stage drew a frame not yet presented
    bool eventWhilePaused_ = false;
    std::function<void()> onMute_;
    std::function<void()> onSaveReplay_;
    std::chrono::steady_clock::time_point lastFrameEnd_ = std::chrono::steady_clock::now();
    int browserInterval_ = 1;  ///< a page's animation frames per game frame
};
