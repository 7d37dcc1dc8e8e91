// A test component: the key Z shows cubeObj and sets it blinking (it adds a MyTest), the key X
// hides it again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class CubeTest : public Component {
public:
    Ref<GameObject> cubeObj;

    void ReadFields(const FieldReader& f) override;
    void Update() override;
};
