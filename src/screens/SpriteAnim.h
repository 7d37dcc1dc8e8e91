// A frame animation: cycles its object's picture through a list of sprites, ten frames a second,
// from the first frame every time the object becomes active. Draws through the object's sprite
// renderer, or through its UI image.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

class SpriteAnim : public Component {
public:
    /// The frames in play order, as sprite resource paths ("Sprites/Effect/divide_0").
    std::vector<std::string> allSprites;
    /// 0: the object's sprite renderer shows the frames; any other value: its UI image.
    int selfType = 0;

    /// Fields: "allSprites", "selfType".
    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Steps to the next frame, back to the first after the last.
    void UpdateSprite();

private:
    /// Seconds between two frames.
    static constexpr float kFrameTime = 0.1f;

    /// Shows allSprites[curSpriteIndex] on the target, if both exist.
    void ShowCurrent();

    Ref<SpriteRenderer> selfSprite;
    Ref<Image> selfImage;
    int curSpriteIndex = 0;
};
