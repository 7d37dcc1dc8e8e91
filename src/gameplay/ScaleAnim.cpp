#include "gameplay/ScaleAnim.h"

#include "platform/core/GameObject.h"

void ScaleAnim::Start() {
    scaleInit = transform().localScale();
    transform().SetLocalScale({0.4f, 0.4f, 0.0f});
}

void ScaleAnim::Update() {
    // Only x is compared: y and z grow along and take their own values at the final snap. A target
    // below the starting 0.4 is snapped to at once.
    const Vector3 scale = transform().localScale();
    if (scale.x < scaleInit.x)
        transform().SetLocalScale(scale + Vector3::one() * scaleSpeed);
    else if (scale.x != scaleInit.x)
        transform().SetLocalScale(scaleInit);
}

void ScaleAnim::OnDisable() {
    // A parked ball keeps the scale it reached; whoever sets it up again adds a fresh animation.
    Destroy(this);
}
