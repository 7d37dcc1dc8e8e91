// A one-shot grow-in for a scene object: on its first frame it shrinks the object to 0.4 and then
// grows it by a fixed step per frame back to the scale it had, so new balls swell into place
// instead of popping in. It removes itself when its object is deactivated.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ScaleAnim : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// The scale to grow to: the object's own when the animation starts.
    Vector3 scaleInit;
    /// Growth per frame on each axis (per frame, not per second: it follows the frame rate).
    float scaleSpeed = 0.03f;
};
