// The score pop-up beside the running score: each time a copy is shown it rises to targetPosY and
// fades out over one second, starting from its warm opaque colour. Copies come from the pool and
// their template returns them there after the animation.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class GetScoreAnim : public Component {
public:
    void OnEnable() override;

    static constexpr float kAnimSeconds = 1.0f;

private:
    /// The text colour at the start of every showing: (255, 225, 182, 255).
    Color colorInit{1.0f, 0.88235295f, 0.7137255f, 1.0f};
    /// The local y the pop-up rises to.
    float targetPosY = 84;
    /// The pop-up's own text label, found on first showing.
    Ref<Text> selfTxt;
};
