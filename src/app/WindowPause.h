// The window's pause: the game stops while the window has lost its focus and after Escape, until
// a click or Escape lifts it, with a small "paused" overlay over everything meanwhile. While it is
// paused the runner does not advance the engine at all, so game time, tweens, delayed calls and
// every countdown stand still; the window only redraws.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct WindowSignals;

class WindowPause {
public:
    bool paused() const { return paused_; }
    /// Takes what one pump of the window reported: focus lost or Escape pause a running game;
    /// Escape or a release of the pointer (the end of a click) lift the pause.
    void Apply(const WindowSignals& signals);

    void Pause();
    void Resume();

    /// The overlay's root (a canvas drawn above every other); none until the first pause.
    GameObject* overlay() const { return overlay_.Get(); }

private:
    /// Builds the overlay in the running scene, kept across scene loads.
    GameObject* MakeOverlay();

    bool paused_ = false;
    Ref<GameObject> overlay_;
};
