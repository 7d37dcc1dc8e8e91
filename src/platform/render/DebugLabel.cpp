/*
 * Gathers labels from all callers in one shared list, in call order, until they are taken.
 */
#include "platform/render/DebugLabel.h"

namespace {
std::vector<DebugLabelEntry>& Labels() {
    static std::vector<DebugLabelEntry> labels;
    return labels;
}
}  // namespace

void DebugLabel::Draw(Vector2 screenPosition, std::string text, int fontSize, Color color) {
    Labels().push_back({screenPosition, std::move(text), fontSize, color});
}

std::vector<DebugLabelEntry> DebugLabel::TakeFrameLabels() {
    std::vector<DebugLabelEntry> taken;
    // Swapping with an empty vector empties the list without copying any text.
    taken.swap(Labels());
    return taken;
}
