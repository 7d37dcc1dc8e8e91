// Test support: a ball of a kind put into play on the open board, as a division or a release
// leaves one.
#pragma once

#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

/// A ball of that kind in play at a world position, under "ShowBallHolder" with its body and
/// its `Ball`.
inline GameObject* BallInPlay(int kind, Vector3 at) {
    const BallKind::Obtained obtained = BallKind::ObtainBall(kind);
    GameObject* ball = obtained.ball;
    ball->SetActive(true);
    ball->SetTag(ObjTagManager::changeBallTag);
    ball->transform().SetParent(GameObject::Find("ShowBallHolder"), true);
    BallKind::FinishObtainedBall(obtained);
    ball->transform().SetPosition(at);
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<Ball>();
    return ball;
}
