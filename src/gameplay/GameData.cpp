#include "gameplay/GameData.h"

#include <algorithm>
#include <optional>

#include "framework/GameSession.h"
#include "framework/NxDelegateMgr.h"
#include "gameplay/GameCatalogues.h"
#include "platform/core/Debug.h"
#include "platform/storage/PlayerPrefs.h"

void GameData::ResetGameData() {
    canIsMoveBall() = true;
    curOperateType() = OperateType::None;
    curGetScore() = 0;
    gameIsOver() = false;
    ballCreatTimer() = GameConstData::creatBallCdTime;
    creatBallTimesTmp() = 0;
    curCreatBallIndex() = {};
    UpdateGetScore(0);
    DestoryAllBalls();
    NxDelegateMgr::Instance().settingChangeKuang.Invoke(false);
    NxDelegateMgr::Instance().settingOmnipotenKuang.Invoke(false);
    NxDelegateMgr::Instance().settingFruitKnifeKuang.Invoke(false);
    curPlayAdPositionType() = PlayAdPositionType::None;
    ResetBallCreatPercent();
}

void GameData::ResetBallCreatPercent() {
    BallPercent_1() = GameConstData::BallInit_1;
    BallPercent_2() = GameConstData::BallInit_2;
    BallPercent_3() = GameConstData::BallInit_3;
    BallPercent_4() = GameConstData::BallInit_4;
    BallPercent_5() = GameConstData::BallInit_5;
}

void GameData::GameOver() { gameIsOver() = true; }

void GameData::UpdateGetScore(int score) {
    curGetScore() += score;
    NxDelegateMgr::Instance().updateGetScore.Invoke(curGetScore());
    if (bestScore() < curGetScore()) {
        bestScore() = curGetScore();
        UpdateBestScore(bestScore());
    }
}

void GameData::UpdateBestScore(int score) {
    bestScore() = score;
    NxDelegateMgr::Instance().updateBestScore.Invoke(bestScore());
    // Another copy of the game on the same save data may have stored more meanwhile: the stored
    // best is only ever raised.
    PlayerPrefs::SetIntIfGreater(SaveDataKeysManager::bestScore, bestScore());
}

void GameData::LoadBestScore() {
    bestScore() = PlayerPrefs::GetInt(SaveDataKeysManager::bestScore, 0);
    // Start-up reads the best more than once; the line is said once for each value found.
    std::optional<std::string> unreadable = PlayerPrefs::UnreadableInt(SaveDataKeysManager::bestScore);
    if (unreadable && unreadable != State().reportedUnreadableBest)
        Debug::LogError("GameData: \"" + SaveDataKeysManager::bestScore + "\" holds " + *unreadable +
                        ", which the game cannot read as a best score; the best starts at 0 and the stored " +
                        "value is kept until a new best replaces it");
    State().reportedUnreadableBest = std::move(unreadable);
}

void GameData::DestoryAllBalls() {
    // Destroying twice is harmless: a ball both registered and parked goes once.
    for (const Ref<GameObject>& ball : allBalls()) Destroy(ball.Get());
    allBalls() = {};
    DestoryAllHideBalls();
}

void GameData::DestoryAllHideBalls() {
    std::vector<std::string> keys;
    for (const auto& [name, balls] : allHideBalls()) keys.push_back(name);
    for (const std::string& key : keys)
        for (const Ref<GameObject>& ball : allHideBalls()[key]) Destroy(ball.Get());
    allHideBalls() = {};
}

void GameData::AddHideBalls(GameObject* ball) {
    // A ball on its way to destruction is never filed. A reset destroys every ball, and at the end
    // of the frame the engine deactivates each one, which runs the disable step that files it here:
    // its entry would go dead and a later draw would pop it and clone while live parked balls wait.
    if (!ball) return;
    for (const GameObject* o = ball; o; o = o->transform().parent())
        if (o->destroyPending()) return;
    allHideBalls()[ball->name()].push_back(Ref<GameObject>(ball));
}

GameObject* GameData::GetHideBall(const std::string& ballName) {
    auto it = allHideBalls().find(ballName);
    if (it == allHideBalls().end() || it->second.empty()) return nullptr;
    const Ref<GameObject> ball = it->second.front();
    it->second.erase(it->second.begin());
    // Compared by handle, so that a ball destroyed behind the pool's back takes out only its own entry.
    auto listed = std::find_if(allBalls().begin(), allBalls().end(), [&ball](const Ref<GameObject>& r) {
        return r.RawId().slot == ball.RawId().slot && r.RawId().generation == ball.RawId().generation;
    });
    if (listed != allBalls().end()) allBalls().erase(listed);
    return ball.Get();
}

bool GameData::CanIsChangeOrDestoryBall() {
    int count = 0;
    for (const Ref<GameObject>& ball : allBalls()) {
        if (ball && ball->activeSelf()) ++count;
        if (count >= 2) return true;
    }
    return false;
}
