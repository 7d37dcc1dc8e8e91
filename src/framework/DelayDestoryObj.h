// Placed on an object template: a fixed time after each activation, returns its object to the pool
// (settingState 0) or destroys it (any other value), so that callers can fire and forget.
#pragma once

#include "platform/core/Component.h"

class DelayDestoryObj : public Component {
public:
    /// 0: recycle into the pool; anything else: destroy.
    int settingState = 0;
    /// Seconds after activation.
    float delayTime = 0.3f;

    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;

    void Recycle();
    void DestoryObj();
};
