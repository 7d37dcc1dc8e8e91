/*
 * Takes fallen balls off the board: the holder is looked up once at start, and each trigger entry
 * is then filtered by tag, scored and parked.
 */
#include "gameplay/Hole.h"

#include <string>

#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "platform/physics/Collider2D.h"

void Hole::Start() {
    hideBallHolder = GameObject::Find("HideBallHolder");
}

void Hole::OnTriggerEnter2D(Collider2D* collider) {
    if (!collider) return;
    GameObject& ball = collider->gameObject();
    if (ball.tag().find(ObjTagManager::baseBallTag) == std::string::npos) return;
    // A ball counts even without a holder, as scoring precedes that check.
    if (!GameData::gameIsOver()) GameData::UpdateGetScore(1);
    GameObject* holder = hideBallHolder.Get();
    if (!holder) return;
    BallKind::ParkBall(&ball, holder);
    // Parked balls rest at the holder's origin, out of sight.
    ball.transform().SetLocalPosition(Vector3::zero());
}
