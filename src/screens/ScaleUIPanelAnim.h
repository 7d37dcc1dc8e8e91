// A panel's pop-in: each time its object becomes active it grows from 0.7 to 1.2 in 0.7 s and
// settles back to 1.0 in 0.3 s; deactivated, it goes back to 0.7 for the next opening.
#pragma once

#include "platform/core/Component.h"

class ScaleUIPanelAnim : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    const float scaleOne = 0.7f;
    const float scaleTwo = 1.2f;
    const float scaleThree = 1.0f;
    const float durationOne = 0.7f;
    const float durationTwo = 0.3f;
};
