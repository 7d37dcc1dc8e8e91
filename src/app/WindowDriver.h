// The desktop window of a run: opens the SDL window and renderer, feeds window input to the
// engine, draws in the engine's render stage and presents each frame.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

class Engine;
class SdlWindow;
class SdlRenderer;

class WindowDriver {
public:
    /// None (with an error line in the log) when no window can be opened.
    static std::unique_ptr<WindowDriver> Open(Engine& engine, const LaunchOptions& options);
    ~WindowDriver();

    /// False once the player closes the window.
    bool PumpEvents();
    void Present();
    /// False, with the reason in `error`, when the screenshot cannot be written.
    bool SaveScreenshot(const std::string& pngPath, std::string& error);

private:
    WindowDriver(Engine& engine, std::unique_ptr<SdlWindow> window);

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
};
