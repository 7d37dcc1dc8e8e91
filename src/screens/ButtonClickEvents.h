// A press tint for a button: its icon takes downColor while the pointer is pressed on the button
// and upColor when it is released (both logged).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

class ButtonClickEvents : public Component, public PointerHandler {
public:
    Ref<Image> btnIcon;
    Color downColor{0, 0, 0, 0};
    Color upColor{0, 0, 0, 0};

    void ReadFields(const FieldReader& f) override;
    void OnPointerDown() override;
    void OnPointerUp() override;
};
