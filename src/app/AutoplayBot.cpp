#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/NxUIMgr.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/GameEnums.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr double kThinkSeconds = 0.6;    // between a ball appearing and the bot taking it
constexpr double kDragSeconds = 0.2;     // the drag from the ball to the chosen spot
constexpr double kRestartSeconds = 1.5;  // how long a finished game stays on screen
constexpr int kPileSamples = 25;         // places along the bounds where the greedy bot measures the pile
constexpr int kPowerUpOdds = 8;          // a power-up for about one new waiting ball in this many
constexpr double kTapSeconds = 0.4;      // between a power-up being armed and the bot tapping a ball
const char* const kPowerUpButtons[] = {"changeBtn", "omnipotenBalltBtn", "fruitKnifeBtn"};

bool IsStatic(const GameObject& ball) {
    const Rigidbody2D* body = ball.GetComponent<Rigidbody2D>();
    return body && body->bodyType() == RigidbodyType2D::Static;
}

GameObject* WaitingBall() {
    GameObject* ball = GameData::curBall.Get();
    return ball && ball->activeInHierarchy() && IsStatic(*ball) ? ball : nullptr;
}

bool GameOverPanelOpen() {
    const std::map<std::string, bool> panels = NxUIMgr::OpenStates();
    auto it = panels.find(GameObjNameManager::gameOverPanel);
    return it != panels.end() && it->second;
}

/// Screen pixels (top-left origin) of a world point, as the pointer reports them.
Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(Screen::height()) - s.y};
}

struct BallInPlay {
    int kind;
    Vector3 position;
    float radius;
};

/// Every active ball that has been released (a dynamic body), with its kind and world radius.
std::vector<BallInPlay> BallsInPlay() {
    std::vector<BallInPlay> balls;
    for (const Ref<GameObject>& ref : GameData::allBalls) {
        const GameObject* ball = ref.Get();
        if (!ball || !ball->activeInHierarchy() || IsStatic(*ball) || !ball->GetComponent<Rigidbody2D>()) continue;
        const std::optional<int> kind = BallKind::FromName(ball->name());
        const CircleCollider2D* circle = ball->GetComponent<CircleCollider2D>();
        if (!kind || !circle) continue;
        balls.push_back({*kind, ball->transform().position(), circle->WorldRadius()});
    }
    return balls;
}
}  // namespace

void AutoplayBot::BeforeFrame(Engine& engine, double frameTime) {
    if (!Camera::main()) return;
    switch (phase_) {
        case Phase::Watching:
            Watch(engine, frameTime);
            break;
        case Phase::Dragging:
            Drag(engine, frameTime);
            break;
        case Phase::Releasing:
            engine.input().QueuePointerUp();
            if (press_ == Press::Restart) ++restarts_;
            phase_ = Phase::Watching;
            break;
    }
}

void AutoplayBot::Watch(Engine& engine, double frameTime) {
    if (GameOverPanelOpen()) {
        if (!gameOverSince_) {
            gameOverSince_ = frameTime;
            ++gamesEnded_;
        }
        if (frameTime - *gameOverSince_ >= kRestartSeconds) ClickRestart(engine, frameTime);
        return;
    }
    gameOverSince_.reset();
    if (GameData::gameIsOver) return;
    if (usePowerUps_ && UseArmedPowerUp(engine, frameTime)) return;
    if (!GameData::canIsMoveBall) return;
    GameObject* ball = WaitingBall();
    if (!ball) return;
    if (seenBall_.Get() != ball) {
        seenBall_ = ball;
        seenAt_ = frameTime;
    }
    if (usePowerUps_ && powerUpDecidedFor_.Get() != ball) {
        powerUpDecidedFor_ = ball;
        if (MaybePressPowerUp(engine)) return;
    }
    if (frameTime - seenAt_ >= kThinkSeconds) StartDrag(engine, *ball, frameTime);
}

bool AutoplayBot::MaybePressPowerUp(Engine& engine) {
    if (std::uniform_int_distribution<int>(0, kPowerUpOdds - 1)(random_) != 0) return false;
    const int which = std::uniform_int_distribution<int>(0, 2)(random_);
    if (!PressOn(engine, kPowerUpButtons[which], Press::PowerUp)) return false;
    ++powerUpsPressed_;
    return true;
}

bool AutoplayBot::UseArmedPowerUp(Engine& engine, double frameTime) {
    const OperateType armed = GameData::curOperateType;
    if (armed != OperateType::Operate_ChangeBall && armed != OperateType::Operate_FruitKnife) {
        armedSince_.reset();
        return false;
    }
    if (!armedSince_) armedSince_ = frameTime;
    if (frameTime - *armedSince_ < kTapSeconds) return true;
    const std::vector<BallInPlay> balls = BallsInPlay();
    if (balls.empty()) return true;  // nothing to tap; the power-up stays armed
    const BallInPlay& target = balls[std::uniform_int_distribution<size_t>(0, balls.size() - 1)(random_)];
    engine.input().QueuePointerDown(ScreenOf(target.position));
    press_ = Press::Ball;
    phase_ = Phase::Releasing;
    armedSince_.reset();
    ++ballsTapped_;
    return true;
}

bool AutoplayBot::PressOn(Engine& engine, const char* name, Press press) {
    const GameObject* element = GameObject::Find(name);
    const Graphic* face = element && element->activeInHierarchy() ? element->GetComponent<Graphic>() : nullptr;
    if (!face) return false;
    const Rect r = face->ScreenRect();
    engine.input().QueuePointerDown({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    press_ = press;
    phase_ = Phase::Releasing;
    return true;
}

void AutoplayBot::StartDrag(Engine& engine, GameObject& ball, double frameTime) {
    const GameObject* left = GameObject::Find("LeftPoint");
    const GameObject* right = GameObject::Find("RightPoint");
    if (!left || !right) return;
    const float a = left->transform().position().x, b = right->transform().position().x;
    const Vector3 from = ball.transform().position();
    const Vector3 to{ChooseX(ball, std::min(a, b), std::max(a, b)), from.y, from.z};
    dragFrom_ = ScreenOf(from);
    dragTo_ = ScreenOf(to);
    dragStart_ = frameTime;
    engine.input().QueuePointerDown(dragFrom_);
    phase_ = Phase::Dragging;
}

void AutoplayBot::Drag(Engine& engine, double frameTime) {
    const float t = static_cast<float>(std::min(1.0, (frameTime - dragStart_) / kDragSeconds));
    engine.input().QueuePointerMove(dragFrom_ + (dragTo_ - dragFrom_) * t);
    if (t < 1.0f) return;
    // Let go on the frame after the pointer has reached the spot.
    if (frameTime - dragStart_ >= kDragSeconds + 1.0 / 60.0) {
        engine.input().QueuePointerUp();
        ++drops_;
        seenBall_ = nullptr;
        phase_ = Phase::Watching;
    }
}

void AutoplayBot::ClickRestart(Engine& engine, double) {
    if (PressOn(engine, "restartBtn", Press::Restart)) gameOverSince_.reset();
}

float AutoplayBot::ChooseX(const GameObject& ball, float lo, float hi) {
    if (style_ == AutoplayStyle::Greedy) return GreedyX(ball, lo, hi);
    return Random::Range(random_, lo, hi);
}

float AutoplayBot::GreedyX(const GameObject& ball, float lo, float hi) const {
    const std::vector<BallInPlay> balls = BallsInPlay();
    const std::optional<int> kind = BallKind::FromName(ball.name());
    const Vector3 at = ball.transform().position();
    // Above the nearest ball of the same kind...
    const BallInPlay* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const BallInPlay& other : balls) {
        if (!kind || other.kind != *kind) continue;
        const float distance = (other.position - at).Length();
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &other;
        }
    }
    if (nearest) return std::clamp(nearest->position.x, lo, hi);
    // ...else where the top of the pile is lowest (the middle when the board is empty).
    float bestX = (lo + hi) * 0.5f, bestHeight = std::numeric_limits<float>::max();
    for (int i = 0; i < kPileSamples; ++i) {
        const float x = lo + (hi - lo) * static_cast<float>(i) / (kPileSamples - 1);
        float height = -std::numeric_limits<float>::max();
        for (const BallInPlay& other : balls) {
            const float dx = std::fabs(other.position.x - x);
            if (dx < other.radius)
                height = std::max(height, other.position.y + std::sqrt(other.radius * other.radius - dx * dx));
        }
        // Ties go to the place nearer the middle, where the hole is.
        if (height < bestHeight ||
            (height == bestHeight && std::fabs(x - (lo + hi) * 0.5f) < std::fabs(bestX - (lo + hi) * 0.5f))) {
            bestHeight = height;
            bestX = x;
        }
    }
    return bestX;
}
