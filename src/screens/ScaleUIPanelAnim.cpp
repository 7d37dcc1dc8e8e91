#include "screens/ScaleUIPanelAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void ScaleUIPanelAnim::OnEnable() {
    // A pop-in cut short by a close is dropped, so the new one starts from 0.7 again.
    Tween::KillTweensOf(&gameObject());
    transform().SetLocalScale(Vector3::one() * scaleOne);
    Tween::Scale(&gameObject(), scaleTwo, durationOne).OnComplete([this] {
        Tween::Scale(&gameObject(), scaleThree, durationTwo);
    });
}

void ScaleUIPanelAnim::OnDisable() { transform().SetLocalScale(Vector3::one() * scaleOne); }
