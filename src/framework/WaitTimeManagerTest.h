// A demonstration of WaitTimeManager: on its first frame it asks for a log line five seconds later.
// It has no effect on play.
#pragma once

#include "platform/core/Component.h"

class WaitTimeManagerTest : public Component {
public:
    void Start() override;
};
