// Keeps its scene object across scene loads, from the moment the component is created.
#pragma once

#include "platform/core/GameObject.h"

class NxDontDestroyOnLoad : public Component {
public:
    void Awake() override { DontDestroyOnLoad(&gameObject()); }
};
