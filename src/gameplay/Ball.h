// The component on every ball in play: the waiting ball, released balls, cell balls, changed balls
// and the omnipotent ball. It sets the ball up from the per-kind tables and its tag, lets the
// player drag the waiting ball and drop it, applies the contact rules, divides, and parks the ball.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class BallClickEvents;
struct BallContactDecision;
class CircleCollider2D;
class Rigidbody2D;

class Ball : public Component {
public:
    /// Enable step: finds or adds the rigid body, registers the ball, then MyInit.
    void OnEnable() override;
    /// Frame step: drag and release during play, and the division cool-down.
    void Update() override;
    /// The contact rules between balls.
    void OnCollisionEnter2D(const Collision2D& collision) override;
    /// Disable step (the ball is parked): strips the ball to its artwork and files it in the pool.
    void OnDisable() override;

    /// Set-up from the per-kind tables and the tag: collider, scale, body type, and for new balls
    /// the mass, the push apart of cells, the scale-in and the tap handler.
    void MyInit();

    /// The "divideEff" effect taken from the pool, named after its template, made a child of parent
    /// (world position kept) and given the template's local scale; the caller places it. None
    /// without the template.
    static GameObject* TakeDivideEffect(GameObject* parent);

private:
    friend struct BallTestSeam;

    void MoveToInputMousePosition();
    void ReleaseBall();
    Rigidbody2D* GetSelfRigbody();
    /// Divides a ball of the kind in objSelfName at world position pos into a right and a left
    /// cell of the next kind, with the effect and the sound, then parks this ball.
    void BallCell(const std::string& objSelfName, Vector3 pos);
    /// One cell of a division: a ball of the kind, tagged, under showBallHolder at world position pos.
    void PlaceCell(int kind, const std::string& tag, Vector3 pos);
    /// A new cell's push off the division spot (local units), mirrored back into the board when its
    /// way from the spot would cross a wall, a floor block or the top wall.
    Vector3 CellOffsetInsideBoard(Vector3 offset) const;
    /// The division effect under parent at world position pos.
    void CreatCellEffect(GameObject* parent, Vector3 pos);
    /// Carries out what the contact rules decided for a contact with other.
    void CarryOut(const BallContactDecision& decision, GameObject& other);

    Ref<Rigidbody2D> selfRig;
    Ref<GameObject> hideBallHolder;
    Ref<GameObject> showBallHolder;
    Ref<CircleCollider2D> circleCollider;
    Ref<BallClickEvents> ballClickEvents;
    Ref<GameObject> leftPoint;
    Ref<GameObject> rightPoint;
    /// Set when the pointer reaches the right bound, cleared at the left bound.
    bool moveToRight = false;
    /// Seconds of play after the component starts before the ball may divide.
    float cellCdTime = 0.06f;
    float cellCdTimer = 0;
};
