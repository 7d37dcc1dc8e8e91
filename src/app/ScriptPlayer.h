// Plays a script into the engine: before each frame it applies the steps that are due by the end
// of that frame, turning taps and clicks into a press on one frame and a release on the next.
#pragma once

#include <functional>
#include <string>

#include "app/Script.h"
#include "platform/core/Math.h"

class Engine;

class ScriptPlayer {
public:
    struct Hooks {
        std::function<void(const std::string&)> setNetwork;
        std::function<void()> dump;          // a dump at the end of this frame
        std::function<void()> dumpOnPanels;  // from now on, dump when a panel opens or closes
        std::function<void()> quit;          // stop after this frame
        std::function<void()> pause;         // the window's pause, and its end
        std::function<void()> resume;
        std::function<void()> mute;          // the M key: every sound off, or back on
        std::function<void(const std::string&)> tip;  // a small tip with this text
    };

    ScriptPlayer(Script script, Hooks hooks) : script_(std::move(script)), hooks_(std::move(hooks)) {}

    /// Applies every step due by `frameTime` (the game time the coming frame will have).
    void BeforeFrame(Engine& engine, double frameTime);
    bool Finished() const { return next_ >= script_.steps.size() && !releasePending_; }

private:
    void Apply(Engine& engine, const ScriptStep& step);
    void PressAndRelease(Engine& engine, Vector2 screen);

    Script script_;
    Hooks hooks_;
    size_t next_ = 0;
    bool releasePending_ = false;
};
