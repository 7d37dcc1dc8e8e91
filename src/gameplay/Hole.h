// The hole at the bottom of the board: a trigger zone. Every ball that falls into it leaves play,
// parked under "HideBallHolder", and scores one point while the game is running. The only way to
// score.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Hole : public Component {
public:
    void Start() override;
    /// The hole rule, for the object of the collider that entered.
    void OnTriggerEnter2D(Collider2D* collider) override;

private:
    Ref<GameObject> hideBallHolder;
};
