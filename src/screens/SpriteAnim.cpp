/*
 * Keeps one index into the frame list and writes the frame it points at to the target. Enabling
 * resets the index, finds the target and starts the repeating step; disabling cancels that step by
 * its name, so both strings must match.
 */
#include "screens/SpriteAnim.h"

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void SpriteAnim::ReadFields(const FieldReader& f) {
    f.Read("allSprites", allSprites);
    f.Read("selfType", selfType);
}

void SpriteAnim::OnEnable() {
    curSpriteIndex = 0;
    // The target is looked up once and kept.
    if (selfType != 0) {
        if (!selfImage) selfImage = gameObject().GetComponent<Image>();
    } else if (!selfSprite) {
        selfSprite = gameObject().GetComponent<SpriteRenderer>();
    }
    ShowCurrent();
    // The first step comes at once, in this frame's delayed-call pass.
    InvokeRepeating([this] { UpdateSprite(); }, 0.0f, kFrameTime, "UpdateSprite");
}

void SpriteAnim::OnDisable() {
    CancelInvoke("UpdateSprite");
}

void SpriteAnim::UpdateSprite() {
    ++curSpriteIndex;
    // With three frames the index runs 1, 2, 0; with an empty list it stays 0 and ShowCurrent
    // returns early.
    if (curSpriteIndex >= static_cast<int>(allSprites.size())) curSpriteIndex = 0;
    ShowCurrent();
}

void SpriteAnim::ShowCurrent() {
    if (curSpriteIndex < 0 || curSpriteIndex >= static_cast<int>(allSprites.size())) return;
    const std::string& frame = allSprites[static_cast<size_t>(curSpriteIndex)];
    if (selfType != 0) {
        if (Image* image = selfImage.Get()) image->sprite = frame;
    } else if (SpriteRenderer* renderer = selfSprite.Get()) {
        renderer->sprite = frame;
    }
}
