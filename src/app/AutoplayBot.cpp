#include "app/AutoplayBot.h"

#include "framework/NxUIMgr.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace {
constexpr double kThinkSeconds = 0.6;    // between a ball appearing and the bot taking it
constexpr double kHoldSeconds = 0.15;    // how long the pointer stays down
constexpr double kRestartSeconds = 1.5;  // how long a finished game stays on screen

GameObject* WaitingBall() {
    GameObject* ball = GameData::curBall.Get();
    if (!ball || !ball->activeInHierarchy()) return nullptr;
    const Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    return body && body->bodyType() == RigidbodyType2D::Static ? ball : nullptr;
}

bool AnyPanelOpen() {
    for (const auto& [name, open] : NxUIMgr::OpenStates())
        if (open && name != "WordScenePanel") return true;
    return false;
}
}  // namespace

void AutoplayBot::BeforeFrame(Engine& engine, double frameTime) {
    if (GameData::gameIsOver) {
        phase_ = Phase::Idle;
        StartGameIfIdle(frameTime);
        return;
    }
    stoppedSince_ = -1;
    if (phase_ == Phase::Holding) {
        if (frameTime >= nextActionTime_) {
            engine.input().QueuePointerUp();
            phase_ = Phase::Idle;
            nextActionTime_ = frameTime + kThinkSeconds;
            ++drops_;
        }
        return;
    }
    if (frameTime >= nextActionTime_ && GameData::canIsMoveBall && WaitingBall()) Drop(engine, frameTime);
}

void AutoplayBot::StartGameIfIdle(double frameTime) {
    // A finished game (its panel open) or a board that nothing has started: wait a moment, then
    // begin a new game on the same board, as the restart button does.
    const bool gameOverShown = NxUIMgr::OpenStates().count("GameOverPanel") && NxUIMgr::OpenStates().at("GameOverPanel");
    if (!gameOverShown && AnyPanelOpen()) return;  // the logo, an update or the network panel is up
    if (stoppedSince_ < 0) stoppedSince_ = frameTime;
    if (frameTime - stoppedSince_ < kRestartSeconds) return;
    GameData::ResetGameData();
    if (gameOverShown) MyTool::CloseUIPanel("GameOverPanel");
    ++gamesStarted_;
    stoppedSince_ = -1;
    nextActionTime_ = frameTime + kThinkSeconds;
}

void AutoplayBot::Drop(Engine& engine, double frameTime) {
    GameObject* ball = WaitingBall();
    GameObject* left = GameObject::Find("LeftPoint");
    GameObject* right = GameObject::Find("RightPoint");
    const Camera* camera = Camera::main();
    if (!ball || !left || !right || !camera) return;
    const float lo = left->transform().position().x, hi = right->transform().position().x;
    Vector3 target = ball->transform().position();
    target.x = Random::Range(random_, std::min(lo, hi), std::max(lo, hi));
    const Vector3 screen = camera->WorldToScreenPoint(target);
    engine.input().QueuePointerDown({screen.x, static_cast<float>(Screen::height()) - screen.y});
    phase_ = Phase::Holding;
    nextActionTime_ = frameTime + kHoldSeconds;
}
