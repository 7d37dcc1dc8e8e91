// The window's pause: the game stops while the window has lost its focus and after Escape, until
// a click or Escape lifts it, with a small "paused" overlay over everything meanwhile. While it is
// paused the runner does not advance the engine at all, so game time, tweens, delayed calls and
// every countdown stand still, the music and the sounds pause, and the window only redraws.
//
// A click that goes on is pressed and released on the paused window. Letting go of a press made
// before the pause (a drag cut short by switching away) is not one: the player is elsewhere, and
// going on then would run the game in a window that has no focus and may not even be shown.
#pragma once

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct WindowSignals;

class WindowPause {
public:
    bool paused() const { return paused_; }
    /// Takes what one pump of the window reported, in its order: a focus loss pauses; Escape
    /// pauses a running game and lifts the pause; a release lifts it when its press came while
    /// paused, with no focus loss in between.
    void Apply(const WindowSignals& signals);

    void Pause();
    void Resume();
    /// Called after each change, with the new state (a recording of the run takes them as steps).
    void SetListener(std::function<void(bool paused)> listener) { listener_ = std::move(listener); }

    /// The overlay's root (a canvas drawn above every other); none until the first pause.
    GameObject* overlay() const { return overlay_.Get(); }

private:
    /// Builds the overlay in the running scene, kept across scene loads.
    GameObject* MakeOverlay();

    bool paused_ = false;
    bool pressedWhilePaused_ = false;  ///< the pointer went down on the paused window
    Ref<GameObject> overlay_;
    std::function<void(bool)> listener_;
};
