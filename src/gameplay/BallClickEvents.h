// The tap handler of a ball in play: a tap uses up an armed change-ball power-up (the ball becomes
// a ball of another random kind) or fruit knife (the ball is cut away), and in every case gives the
// waiting ball back to the player shortly after. The waiting ball has none.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Rigidbody2D;

class BallClickEvents : public Component {
public:
    void Start() override;
    /// The tap step: the pointer was pressed on the ball's collider.
    void OnMouseDown() override;

private:
    void MyInit();
    void ChangeBall();
    /// In a gap's mouth or down its channel, on the way to the hole.
    bool IsGoingDownAGap() const;
    /// pos: the tapped ball's world position.
    void FruitKnife(Vector3 pos);
    /// The division effect under parent at world position pos.
    void CreatCellEffect(GameObject* parent, Vector3 pos);

    Ref<GameObject> showBallHolder;
    Ref<GameObject> hideBallHolder;
    /// Looked up, not added, on the first frame.
    Ref<Rigidbody2D> selfRig2D;
};
