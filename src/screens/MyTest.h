// A test component: blinks its object's sprite, toggling the alpha every 0.3 s from its first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

class MyTest : public Component {
public:
    void Start() override;

private:
    void Blink();

    Ref<SpriteRenderer> selfSpriteRenderer;
};
