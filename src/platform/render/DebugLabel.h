// The immediate-mode debug label: text placed on the screen for this frame only, from a GUI step.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

struct DebugLabelEntry {
    Vector2 position;  // screen pixels, top-left origin
    std::string text;
    int fontSize;
    Color color;
};

class DebugLabel {
public:
    /// Shows text at a screen position for the current frame.
    static void Draw(Vector2 screenPosition, std::string text, int fontSize = 24, Color color = {1, 1, 1, 1});
    /// The labels of this frame; the renderer takes them and the list starts empty again.
    static std::vector<DebugLabelEntry> TakeFrameLabels();
};
