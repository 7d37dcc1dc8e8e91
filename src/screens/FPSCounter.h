// A debug overlay with the frame rate: the mean of the per-frame rates over about one second of
// real time, drawn as "FPS:" and two decimals near the top left, clear of the left edge. On its
// first frame it asks for 30 frames a second. It samples the frames that are drawn (its GUI step),
// so a slow frame played as several shorter ones counts once, as the player sees it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

class FPSCounter : public Component {
public:
    void Start() override;
    void OnGUI() override;

    float shownFps() const { return fps; }
    /// Where it reads the real time, in seconds: the frame's real time unless another clock is
    /// given (set it before the first frame).
    void UseClock(std::function<float()> now) { clock = std::move(now); }
    /// The label as drawn: "FPS:" and the rate with two decimals.
    std::string Label() const;

private:
    /// The immediate-mode label's look.
    struct GuiStyle {
        int fontSize = 40;
        Color textColor{1, 1, 1, 1};
    };

    void SetGameFrameRate(int rate);
    /// Counts a drawn frame; every second or so the mean rate becomes the one shown.
    void Sample();

    /// The label's distance from the screen's left edge, in design units.
    static constexpr float kLeftMargin = 40;

    float updateInterval = 1.0f;
    float accum = 0;
    float frames = 0;
    float timeleft = 0;
    float fps = 15;
    /// Real time of the last frame, seconds since start-up.
    float lastSample = 0;
    float gotIntervals = 0;
    GuiStyle fontStyle;
    std::function<float()> clock = &Time::realtimeSinceStartup;
};
