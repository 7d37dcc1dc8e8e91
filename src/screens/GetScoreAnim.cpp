#include "screens/GetScoreAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void GetScoreAnim::OnEnable() {
    if (!selfTxt) selfTxt = gameObject().GetComponent<Text>();
    Text* text = selfTxt.Get();
    if (!text) return;
    // Opaque again: a reused copy was left faded by its last showing.
    text->color = colorInit;
    // Both tweens read their start values on their first step, after the caller has placed the copy.
    Tween::LocalMoveY(&gameObject(), targetPosY, kAnimSeconds);
    Tween::Fade(text, 0, kAnimSeconds);
}
