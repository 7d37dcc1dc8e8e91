// The game's clock: frame time and game time advance once a frame; real time is the wall clock.
#pragma once

#include <cstdint>

#include "platform/core/World.h"

class Time {
public:
    /// Seconds of game time this frame took (inline: frame steps read it every frame).
    static float deltaTime() { return World::Current().deltaTime(); }
    /// Seconds of game time since start, at the beginning of this frame.
    static float time();
    static int64_t frameCount();
    /// Wall-clock seconds since the engine started, when this frame began. The frames a long
    /// frame time is cut into read as if they had been played one after another, a frame's
    /// length apart, up to that time.
    static float realtimeSinceStartup();
};

/// The screen the game draws to, in pixels.
class Screen {
public:
    static int width();
    static int height();
};

/// The application as the game sees it: the frame rate it asks for.
class Application {
public:
    /// Asks the window to run at most `rate` frames a second; 0 or less: as fast as the display.
    static void SetTargetFrameRate(int rate);
    static int targetFrameRate();
};
