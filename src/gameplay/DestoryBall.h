// The removal collider around the board: a solid collider below the hole and outside the walls.
// Any ball that touches it leaves play, parked under "HideBallHolder", without a score, whatever
// the state of the game.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class DestoryBall : public Component {
public:
    void Start() override;
    /// The removal rule, for the object that touched this one.
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    /// Finds "HideBallHolder".
    void MyInit();

    Ref<GameObject> hideBallHolder;
};
