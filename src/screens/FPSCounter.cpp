#include "screens/FPSCounter.h"

#include <cstdio>

#include "platform/core/Time.h"
#include "platform/render/DebugLabel.h"
#include "platform/ui/Canvas.h"

void FPSCounter::Start() {
    SetGameFrameRate(30);
    timeleft = updateInterval;
    lastSample = clock();
    fontStyle = GuiStyle{40, {1, 1, 1, 1}};
}

void FPSCounter::Sample() {
    frames += 1;
    const float now = clock();
    const float dt = now - lastSample;
    lastSample = now;
    timeleft -= dt;
    // Two frames within one tick of the real clock would give an endless rate; such a frame adds
    // to the count but not to the sum.
    if (dt > 0) accum += 1.0f / dt;
    if (timeleft <= 0) {
        fps = accum / frames;
        accum = 0;
        frames = 0;
        timeleft = updateInterval;
        gotIntervals += 1;
    }
}

void FPSCounter::OnGUI() {
    Sample();
    // Inset from the left edge, where the board's wall is drawn, so the first letter stays readable.
    DebugLabel::Draw({kLeftMargin * CanvasSpace::Scale(), static_cast<float>(Screen::height() / 2 - 550)},
                     Label(), fontStyle.fontSize, fontStyle.textColor);
}

std::string FPSCounter::Label() const {
    char text[48];
    std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(fps));
    return text;
}

void FPSCounter::SetGameFrameRate(int rate) { Application::SetTargetFrameRate(rate); }
