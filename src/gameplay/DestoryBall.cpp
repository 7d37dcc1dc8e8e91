/*
 * Parks any ball that hits this collider under the holder looked up at Start.
 */
#include "gameplay/DestoryBall.h"

#include <string>

#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"

void DestoryBall::Start() {
    MyInit();
}

void DestoryBall::MyInit() {
    hideBallHolder = GameObject::Find("HideBallHolder");
}

void DestoryBall::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    // A substring match, so "CellBallL" and "SpecialBall" count too.
    if (!other || other->tag().find(ObjTagManager::baseBallTag) == std::string::npos) return;
    BallKind::ParkBall(other, hideBallHolder.Get());
}
