#include "gameplay/BallClickEvents.h"

#include <optional>
#include <vector>

#include "framework/NxDelegateMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

void BallClickEvents::Start() { MyInit(); }

void BallClickEvents::MyInit() {
    selfRig2D = gameObject().GetComponent<Rigidbody2D>();
    showBallHolder = GameObject::Find("ShowBallHolder");
    hideBallHolder = GameObject::Find("HideBallHolder");
}

void BallClickEvents::OnMouseDown() {
    const Rigidbody2D* body = selfRig2D.Get();
    if (GameData::gameIsOver() || !body || body->bodyType() != RigidbodyType2D::Dynamic) return;
    // A ball already sinking into a gap is on its way to the hole: a larger kind put in its place
    // would start small there and sink through with it, so change ball waits for another ball.
    if (GameData::curOperateType() == OperateType::Operate_ChangeBall && IsGoingDownAGap()) return;
    if (GameData::curOperateType() == OperateType::Operate_ChangeBall) {
        GameData::curOperateType() = OperateType::None;
        ChangeBall();
    } else if (GameData::curOperateType() == OperateType::Operate_FruitKnife) {
        GameData::curOperateType() = OperateType::None;
        FruitKnife(transform().position());
    }
    // The HUD gives the waiting ball back to the player a moment later.
    NxDelegateMgr::Instance().settingBallMoveState.Invoke(true);
}

bool BallClickEvents::IsGoingDownAGap() const {
    const CircleCollider2D* circle = gameObject().GetComponent<CircleCollider2D>();
    const Vector2 at = transform().position().xy();
    BoardOutlineKeeper* board = BoardOutlineKeeper::Of(&gameObject());
    if (!board) return false;
    const BoardOutline& outline = board->Outline();
    if (outline.InChannel(at)) return true;
    // In a gap's mouth, a ball small enough for it falls in; a larger one rests across it.
    const float radius = circle ? circle->WorldRadius() : 0;
    for (const BoardOutline::Gap& gap : outline.gaps())
        if (radius < gap.halfWidth() && gap.CoveredBy(at, radius)) return true;
    return false;
}

void BallClickEvents::ChangeBall() {
    if (const std::optional<int> kind = BallKind::FromName(gameObject().name())) {
        std::vector<int> others;
        for (int k = 1; k <= GameConstData::cellBallMaxIndex; ++k)
            if (k != *kind) others.push_back(k);
        const int newKind = others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
        // Where the tapped ball is seen: an omnipotent ball that has touched a ball hangs under the
        // parked balls' holder, far from the board, and its local position means nothing.
        if (GameObject* changed =
                BallKind::PlaceBall(newKind, ObjTagManager::changeBallTag, showBallHolder.Get(),
                                    transform().position(), BallKind::Space::World)) {
            changed->transform().SetLocalScale(MyTool::GetBallScale(changed->name()));
            // A fresh body starts at rest: the new ball falls from the spot, the old motion is lost.
            changed->AddComponent<Rigidbody2D>();
            changed->AddComponent<Ball>();
        }
    }
    NxDelegateMgr::Instance().settingChangeKuang.Invoke(false);
    BallKind::ParkBall(&gameObject(), hideBallHolder.Get());
}

void BallClickEvents::FruitKnife(Vector3 pos) {
    CreatCellEffect(showBallHolder.Get(), pos);
    MyTool::PlaySoundEffect("divide");
    NxDelegateMgr::Instance().settingFruitKnifeKuang.Invoke(false);
    BallKind::ParkBall(&gameObject(), hideBallHolder.Get());
}

void BallClickEvents::CreatCellEffect(GameObject* parent, Vector3 pos) {
    if (GameObject* effect = Ball::TakeDivideEffect(parent)) effect->transform().SetPosition(pos);
}
