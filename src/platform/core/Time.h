// The game's clock: frame time and game time advance once a frame; real time is the wall clock.
#pragma once

class Time {
public:
    /// Seconds of game time this frame took.
    static float deltaTime();
    /// Seconds of game time since start, at the beginning of this frame.
    static float time();
    static int frameCount();
    /// Wall-clock seconds since the engine started.
    static float realtimeSinceStartup();
};

/// The screen the game draws to, in pixels.
class Screen {
public:
    static int width();
    static int height();
};
