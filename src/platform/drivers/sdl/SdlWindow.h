// The desktop window: an SDL window and renderer showing the game's logical screen (portrait,
// letterboxed in any window shape), and the event pump that turns mouse, touch and key events
// into the engine's input queue.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drivers/sdl/RendererChoice.h"

class InputState;
struct SDL_Window;

/// What the window itself reports from one pump, besides the game's input.
struct WindowSignals {
    /// What can pause the game or lift its pause. A pump may hold several (a click and then a
    /// focus loss, a release and then a new press), and what they mean depends on their order.
    enum class Event {
        FocusLost,        ///< the window lost the keyboard focus, or was minimised
        Escape,           ///< Escape was pressed
        PointerPressed,   ///< the left button or the driving finger went down
        PointerReleased,  ///< the left button or the driving finger went up
    };
    std::vector<Event> events;  ///< in the order they happened
    bool muteKey = false;       ///< M was pressed
    bool saveReplayKey = false;  ///< F9 was pressed
    bool redraw = false;        ///< the window was uncovered, resized or restored: draw it again

    bool Has(Event event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
};
struct SDL_Renderer;

class SdlWindow {
public:
    /// Starts SDL (video, SDL_ttf, SDL_image) and opens the window "mitosis" for a logical screen of
    /// logicalWidth x logicalHeight pixels, sized to fit about 90% of the display. The renderer is
    /// the one ChooseRenderer picks from the request and the GL renderer the machine offers (an
    /// accelerated renderer that cannot be made leaves the software one). None (with an error
    /// line) on failure.
    static std::unique_ptr<SdlWindow> Open(int logicalWidth, int logicalHeight, bool vsync = true,
                                           RendererRequest setting = RendererRequest::Auto,
                                           std::optional<RendererRequest> environment = std::nullopt);
    /// Closes the window and shuts SDL, SDL_ttf and SDL_image down. Destroy renderers first.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Drains SDL's events: left button and first finger become pointer down / move / up in
    /// logical pixels (top-left origin); Z, X, Escape and Space become key presses (Escape is the
    /// game's back key and does not close the window); F11 toggles full screen. Focus losses,
    /// Escape, presses and releases (in order) and M are also reported in `signals` when one is
    /// given. False once the window is asked to close.
    bool PumpEvents(InputState& input, WindowSignals* signals = nullptr);
    /// F11 switches between a window and the whole desktop (the game stays letterboxed).
    void ToggleFullscreen();
    bool fullscreen() const;

    /// Shows what was drawn on the window since the last present.
    void Present();
    /// The refresh rate of the display the window is on, in frames a second; 60 when unknown.
    int RefreshRate() const;
    /// Blocks until an event is waiting or `seconds` have passed (the event stays queued); true
    /// when one is waiting.
    bool WaitForEvent(double seconds) const;

    int logicalWidth() const { return logicalWidth_; }
    int logicalHeight() const { return logicalHeight_; }
    /// Changes the logical screen (the window keeps its size and letterboxes the new shape).
    void SetLogicalSize(int width, int height);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// Whether SDL's software renderer draws the window (every pixel by the CPU).
    bool software() const { return software_; }

private:
    SdlWindow(int logicalWidth, int logicalHeight)
        : logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {}

    int logicalWidth_;
    int logicalHeight_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool ttfStarted_ = false;
    bool imageStarted_ = false;
    /// The finger that drives the pointer; other fingers are ignored until it lifts.
    bool fingerDown_ = false;
    int64_t finger_ = 0;
};
