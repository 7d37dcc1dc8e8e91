// Placeholder until the tween engine lands: advanced once a frame by the engine.
#pragma once

class TweenEngine {
public:
    void Advance(float) {}
};
