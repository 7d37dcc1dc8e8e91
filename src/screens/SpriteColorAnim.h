// A blink: toggles its object's alpha between 0 and 1 every durationTime seconds while the object
// is active, through its sprite renderer or its UI image; deactivated, the object is left opaque.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

class SpriteColorAnim : public Component {
public:
    /// 0: the sprite renderer blinks; any other value: the UI image.
    int selfType = 0;
    /// Seconds between two toggles.
    float durationTime = 0.3f;

    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Alpha 1 if it is exactly 0, else 0; red, green and blue unchanged.
    void SettingSpriteColor();

    /// The toggle of one colour, shared with the test blink of MyTest.
    static Color Toggled(Color color);

private:
    /// Alpha back to 1.
    void InitSpriteColor();
    Color* TargetColor();

    Ref<SpriteRenderer> selfSpriteRenderer;
    Ref<Image> selfImage;
};
