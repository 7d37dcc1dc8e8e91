// Test support: a ball of a kind put into play on the open board, as a division or a release
// leaves one, or dealt into the spawn holder as the new waiting ball.
#pragma once

#include <string>

#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

/// A ball of that kind in play at a world position, under "ShowBallHolder" with its body and
/// its `Ball`.
inline GameObject* BallInPlay(int kind, Vector3 at) {
    GameObject* ball = BallKind::PlaceBall(kind, ObjTagManager::changeBallTag,
                                           GameObject::Find("ShowBallHolder"), at, BallKind::Space::World);
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<Ball>();
    return ball;
}

/// A ball of that kind placed in "CreatBallHolder" the way the spawner deals one: the new waiting
/// ball. None when the kind has no ball.
inline GameObject* DealtWaiting(int kind, const std::string& tag = ObjTagManager::baseBallTag) {
    GameObject* ball =
        BallKind::PlaceBall(kind, tag, GameObject::Find("CreatBallHolder"),
                            {GameConstData::creatBallInitPosX, GameConstData::creatBallInitPosY,
                             GameConstData::creatBallInitPosZ},
                            BallKind::Space::Holder);
    if (!ball) return nullptr;
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<Ball>();
    GameData::curBall() = ball;
    return ball;
}
