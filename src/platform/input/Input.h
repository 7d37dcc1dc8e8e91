// Pointer and key input as the game reads it: held / went down / went up this frame and the
// screen position. Drivers (SDL events, the runner's script) queue raw events between frames;
// the engine applies them at the start of each frame.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "platform/core/Math.h"

/// Keys the game's test components read.
enum class KeyCode { None = 0, Z, X, Escape, Space };

class InputState {
public:
    /// One raw event as a driver queued it.
    struct Event {
        enum class Kind { Down, Move, Up, Cancel, Key } kind;
        Vector2 screen;
        KeyCode key = KeyCode::None;
    };

    // Raw events, in screen pixels with the origin at the top left (as windows report them).
    void QueuePointerDown(Vector2 screen);
    void QueuePointerMove(Vector2 screen);
    void QueuePointerUp();
    /// The pointer is gone without a release (the browser took the touch over): it is no longer
    /// held, and nothing sees it go up, so a waiting ball stays where it is and no button clicks.
    void QueuePointerCancel();
    void QueueKeyDown(KeyCode key);
    /// Called with every event as it is queued, whoever queues it (a recording of the run's
    /// input); an empty function stops it.
    void SetQueueListener(std::function<void(const Event&)> listener) { listener_ = std::move(listener); }

    /// Applies queued events for a new frame. A press and a release that arrive in the same frame
    /// are spread over two frames so the game sees the pointer held at least once.
    void BeginFrame(int screenHeight);

    bool held() const { return held_; }
    bool wentDown() const { return down_; }
    bool wentUp() const { return up_; }
    /// The pointer held until now was cancelled this frame (not released).
    bool wasCancelled() const { return cancelled_; }
    /// Bottom-left origin, the convention of the camera's screen space.
    Vector3 mousePosition() const { return mouse_; }
    /// Top-left origin, as queued.
    Vector2 pointerScreen() const { return screen_; }
    bool keyDown(KeyCode key) const { return keysDown_.count(key) > 0; }

    /// Set by the UI when this frame's press landed on a UI element, so it taps no collider.
    bool pressTakenByUI() const { return pressTakenByUI_; }
    void SetPressTakenByUI() { pressTakenByUI_ = true; }

private:
    void Queue(const Event& event);

    std::vector<Event> queued_;
    std::function<void(const Event&)> listener_;
    bool held_ = false, down_ = false, up_ = false, cancelled_ = false, pressTakenByUI_ = false;
    Vector2 screen_;
    Vector3 mouse_;
    std::set<KeyCode> keysDown_;
};

/// The game's view of input (the running engine's).
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(KeyCode key);
};
