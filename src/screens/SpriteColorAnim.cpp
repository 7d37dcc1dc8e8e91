/*
 * Blinks by editing the colour inside the target component, which enabling looks up once and
 * keeps. Disabling stops the repeating toggle by name and then restores the alpha.
 */
#include "screens/SpriteColorAnim.h"

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void SpriteColorAnim::ReadFields(const FieldReader& f) {
    f.Read("selfType", selfType);
    f.Read("durationTime", durationTime);
}

void SpriteColorAnim::OnEnable() {
    if (selfType != 0) {
        if (!selfImage) selfImage = gameObject().GetComponent<Image>();
    } else if (!selfSpriteRenderer) {
        selfSpriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    }
    InvokeRepeating([this] { SettingSpriteColor(); }, 0.0f, durationTime, "SettingSpriteColor");
}

void SpriteColorAnim::OnDisable() {
    CancelInvoke("SettingSpriteColor");
    InitSpriteColor();
}

Color SpriteColorAnim::Toggled(Color color) {
    // Only an exact 0 turns opaque: an alpha of 0.5 goes to 0 first, then to 1.
    color.a = color.a == 0.0f ? 1.0f : 0.0f;
    return color;
}

void SpriteColorAnim::SettingSpriteColor() {
    if (Color* color = TargetColor()) *color = Toggled(*color);
}

void SpriteColorAnim::InitSpriteColor() {
    if (Color* color = TargetColor()) color->a = 1.0f;
}

// Points into the live component, so writes show directly; null when the component selected by
// selfType was not found.
Color* SpriteColorAnim::TargetColor() {
    if (selfType != 0) return selfImage ? &selfImage->color : nullptr;
    return selfSpriteRenderer ? &selfSpriteRenderer->color : nullptr;
}
