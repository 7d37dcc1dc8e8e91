// The start scene's one component: asks the scene loader for the board scene as soon as it is
// enabled.
#pragma once

#include "platform/core/Component.h"

class FirstSceneScript : public Component {
public:
    void OnEnable() override;
};
