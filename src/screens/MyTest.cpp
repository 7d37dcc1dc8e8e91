/*
 * Caches the object's sprite renderer at start, then blinks it through SpriteColorAnim's toggle;
 * without a renderer each blink does nothing.
 */
#include "screens/MyTest.h"

#include "platform/core/GameObject.h"
#include "screens/SpriteColorAnim.h"

void MyTest::Start() {
    selfSpriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    InvokeRepeating([this] { Blink(); }, 0.0f, 0.3f, "Blink");
}

void MyTest::Blink() {
    if (SpriteRenderer* sprite = selfSpriteRenderer.Get()) sprite->color = SpriteColorAnim::Toggled(sprite->color);
}
