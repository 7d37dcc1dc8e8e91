/*
 * Ends the game on a ball's contact with the wall. Objects without the ball tag are ignored, and
 * so is every contact once the game is over, which keeps the panel from being opened again.
 */
#include "gameplay/UpWallGameOver.h"

#include <string>

#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void UpWallGameOver::OnCollisionEnter2D(const Collision2D& collision) {
    if (GameData::gameIsOver()) return;
    GameObject* other = collision.gameObject;
    if (!other || other->tag().find(ObjTagManager::baseBallTag) == std::string::npos) return;
    GameData::GameOver();
    MyTool::OpenUIPanel(GameObjNameManager::gameOverPanel);
    Debug::Log("游戏结束");
}
