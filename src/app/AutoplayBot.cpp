#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "framework/NxUIMgr.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/GameEnums.h"
#include "gameplay/MyTool.h"
#include "gameplay/UpWallGameOver.h"
#include "platform/Engine.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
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
constexpr double kFrameAhead = 1.0 / 60.0;  // how far ahead a tap on a moving ball aims
const char* const kPowerUpButtons[] = {"changeBtn", "omnipotenBalltBtn", "fruitKnifeBtn"};

bool IsStatic(const GameObject& ball) {
    const Rigidbody2D* body = ball.GetComponent<Rigidbody2D>();
    return body && body->bodyType() == RigidbodyType2D::Static;
}

GameObject* WaitingBall() {
    GameObject* ball = GameData::curBall().Get();
    return ball && ball->activeInHierarchy() && IsStatic(*ball) ? ball : nullptr;
}

bool GameOverPanelOpen() {
    const std::map<std::string, bool> panels = NxUIMgr::OpenStates();
    auto it = panels.find(GameObjNameManager::gameOverPanel);
    return it != panels.end() && it->second;
}

/// The world xs between which the waiting ball can be dragged; none without the bounds.
std::optional<std::pair<float, float>> DragBounds() {
    const GameObject* left = GameObject::Find("LeftPoint");
    const GameObject* right = GameObject::Find("RightPoint");
    if (!left || !right) return std::nullopt;
    const float a = left->transform().position().x, b = right->transform().position().x;
    return std::make_pair(std::min(a, b), std::max(a, b));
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
    GameObject* object;
};

/// Every active ball that has been released (a dynamic body), with its kind and world radius.
std::vector<BallInPlay> BallsInPlay() {
    std::vector<BallInPlay> balls;
    for (const Ref<GameObject>& ref : GameData::allBalls()) {
        GameObject* ball = ref.Get();
        if (!ball || !ball->activeInHierarchy() || IsStatic(*ball) || !ball->GetComponent<Rigidbody2D>())
            continue;
        const std::optional<int> kind = BallKind::FromName(ball->name());
        const CircleCollider2D* circle = ball->GetComponent<CircleCollider2D>();
        if (!kind || !circle) continue;
        balls.push_back({*kind, ball->transform().position(), circle->WorldRadius(), ball});
    }
    return balls;
}

// The skilled bot's judgement of a drop at an x, made by eye from the balls in play and the
// board's outline: where the ball falls straight down, which ball it meets, which way it rolls off,
// and what it does in the end. Values are in the bot's own units: a sure point is worth 10.
constexpr int kCandidates = 49;        // xs tried between the bounds
constexpr int kRolls = 8;              // balls a dropped ball may roll off before it is taken to rest
constexpr float kClear = 0.01f;        // how far clear of a ball a ball rolling off it falls on
constexpr float kCellSideways = 0.9f;  // a division puts its cells about this far to either side
constexpr float kCellUpDown = 0.7f;    // and this far up (the right cell) or down (the left one)
constexpr int kSmallestKind = 6;
constexpr int kOmnipotentKind = 7;
// A ball small enough for the gaps comes down to the floor over a gap. This and a division are less
// sure by kRollDoubt for each ball the dropped ball rolls off on the way.
constexpr float kSurePoint = 10;
constexpr float kRollDoubt = 0.8f;
constexpr float kDivision = 6;     // the dropped ball meets a ball it divides with
constexpr float kPlugCleared = 3;  // ...and that ball lies across a gap, too large to pass it (a plug)
constexpr float kChain = 4;        // a cell of the division lands on a ball of its own kind
constexpr float kLargerPlug = 2;   // the omnipotent ball: per kind the ball it divides is larger than 6
constexpr float kPlugsAGap = 6;    // a ball too large for the gaps comes down to the floor: it plugs one
constexpr float kHeight = 1;       // per unit the dropped ball comes to rest above the floor
// Per unit a ball comes to rest nearer than kRoomWanted to the largest waiting ball or the top wall.
constexpr float kCrowded = 30;
constexpr float kRoomWanted = 1.5f;
// Per unit right of the middle a large ball that will not divide is dropped: large balls keep to
// the left, so that the gaps on the right stay open for the small ones.
constexpr float kLargeKeepLeft = 2;
constexpr float kWayBlocked = 100;  // the waiting ball would touch the pile on its way to the x
// The skilled bot presses a power-up button at most once in kPressEveryDrops drops, and only while
// at least kPluggedGapsToAct gaps are plugged.
constexpr int kPressEveryDrops = 6;
constexpr int kPluggedGapsToAct = 2;

/// How large a kind of ball is on the board at its full size.
float RadiusOfKind(int kind) {
    const std::string name = BallKind::NameOf(kind);
    const Vector3 scale = MyTool::GetBallScale(name);
    return MyTool::GetBallColliderRadius(name) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

/// Whether a ball of one kind divides when it meets a ball of the other.
bool CanDivide(int kind, int other) {
    if (kind == kOmnipotentKind) return other >= 1 && other < kSmallestKind;
    return kind == other && kind < kSmallestKind;
}

/// Where a ball let fall straight down first meets something: a ball, or the floor (none).
struct Landing {
    const BallInPlay* on;
    float y;  // the height of its centre then
};

/// Where a dropped ball ends up: dividing with a ball, resting on the pile, or down on the floor.
struct Outcome {
    enum Kind { Floor, Divides, Rests } kind;
    const BallInPlay* with;  // the ball it divides with, or rests on; none on the floor
    Vector2 at;              // its centre then
    int rolls;               // balls it rolled off on the way
};

/// What the skilled bot sees: the balls in play, the board's outline (its gaps, and the floor's
/// height at them), where the waiting ball is and where the top wall is.
struct BoardView {
    std::vector<BallInPlay> balls;
    BoardOutline outline;
    float floor = 0;
    Vector2 waitingAt;
    float waitingReach = 0;  // the largest a waiting ball can be
    float topWall = std::numeric_limits<float>::max();
    float middle = 0;  // between the drag bounds

    static BoardView Of(Vector2 waitingAt) {
        BoardView view;
        view.balls = BallsInPlay();
        view.outline = BoardOutlineKeeper::OutlineOf(GameObject::Find("HideBallHolder"));
        view.waitingAt = waitingAt;
        const std::optional<std::pair<float, float>> bounds = DragBounds();
        view.middle = bounds ? (bounds->first + bounds->second) * 0.5f : waitingAt.x;
        for (int kind = 1; kind <= kSmallestKind; ++kind)
            view.waitingReach = std::max(view.waitingReach, RadiusOfKind(kind));
        for (const UpWallGameOver* wall : FindObjectsOfType<UpWallGameOver>())
            for (const BoxCollider2D* box : wall->gameObject().GetComponents<BoxCollider2D>()) {
                const Vector2 underside = box->offset() - Vector2{0, box->size().y * 0.5f};
                view.topWall = std::min(view.topWall, wall->transform().TransformPoint(Vector3(underside)).y);
            }
        // The floor is at the gaps' corners; without gaps, under the lowest ball, or far below.
        view.floor = waitingAt.y - 100;
        if (!view.gaps().empty()) {
            view.floor = std::numeric_limits<float>::max();
            for (const BoardOutline::Gap& gap : view.gaps())
                view.floor = std::min({view.floor, gap.left.y, gap.right.y});
        } else {
            for (const BallInPlay& ball : view.balls)
                view.floor = std::min(view.floor, ball.position.y - ball.radius);
        }
        return view;
    }

    const std::vector<BoardOutline::Gap>& gaps() const { return outline.gaps(); }
    bool FitsAGap(float radius) const {
        return std::any_of(gaps().begin(), gaps().end(),
                           [&](const BoardOutline::Gap& g) { return radius < g.halfWidth(); });
    }
    /// Between the top corners of a gap.
    bool OverAGap(float x) const {
        return std::any_of(gaps().begin(), gaps().end(),
                           [&](const BoardOutline::Gap& g) { return x > g.left.x && x < g.right.x; });
    }
    bool Plugs(const BallInPlay& ball, const BoardOutline::Gap& gap) const {
        return ball.radius >= gap.halfWidth() && gap.CoveredBy(ball.position.xy(), ball.radius);
    }
    /// A ball lying across a gap's mouth, too large to pass it.
    bool IsPlug(const BallInPlay& ball) const {
        return std::any_of(gaps().begin(), gaps().end(),
                           [&](const BoardOutline::Gap& g) { return Plugs(ball, g); });
    }
    int PluggedGaps() const {
        return static_cast<int>(std::count_if(gaps().begin(), gaps().end(), [&](const BoardOutline::Gap& g) {
            return std::any_of(balls.begin(), balls.end(), [&](const BallInPlay& b) { return Plugs(b, g); });
        }));
    }
    /// How far a ball at a place is from touching the largest waiting ball or the top wall.
    float Room(Vector2 at, float radius) const {
        return std::min((at - waitingAt).Length() - waitingReach - radius, topWall - (at.y + radius));
    }
    /// Whether the waiting ball can be dragged along to x without touching a ball in play.
    bool WayIsClear(float x, float waitingRadius) const {
        const float from = std::min(x, waitingAt.x), to = std::max(x, waitingAt.x);
        return std::none_of(balls.begin(), balls.end(), [&](const BallInPlay& ball) {
            const Vector2 nearest{std::clamp(ball.position.x, from, to), waitingAt.y};
            return (ball.position.xy() - nearest).Length() < waitingRadius + ball.radius + kClear;
        });
    }

    /// A ball of that radius let fall straight down from (x, fromY), one ball left out of the
    /// picture (the one a division takes away).
    Landing Fall(float x, float fromY, float radius, const BallInPlay* ignore) const {
        Landing landing{nullptr, floor + radius};
        for (const BallInPlay& ball : balls) {
            const float reach = radius + ball.radius, dx = std::fabs(ball.position.x - x);
            if (&ball == ignore || dx >= reach) continue;
            const float rise = std::sqrt(reach * reach - dx * dx);
            if (ball.position.y - rise > fromY) continue;  // wholly above the start: never met
            const float y = std::min(fromY, ball.position.y + rise);
            if (!landing.on || y > landing.y) landing = {&ball, y};
        }
        return landing;
    }

    /// A ball of a kind let fall from (x, fromY): it falls straight down and divides with the
    /// first ball it can divide with; off any other it rolls to the side it came down on and falls
    /// on from there, until it reaches the floor, or rests against a wall or between two balls.
    Outcome Settle(int kind, float x, float fromY, const BallInPlay* ignore = nullptr) const {
        const float radius = RadiusOfKind(kind);
        Vector2 at{x, fromY};
        const BallInPlay* on = nullptr;
        for (int roll = 0; roll < kRolls; ++roll) {
            const Landing landing = Fall(at.x, at.y, radius, ignore);
            on = landing.on;
            if (!on) return {Outcome::Floor, nullptr, {at.x, floor + radius}, roll};
            at.y = landing.y;
            if (CanDivide(kind, on->kind)) return {Outcome::Divides, on, at, roll};
            if (kind == kOmnipotentKind) return {Outcome::Rests, on, at, roll};  // it vanishes on a kind 6
            const float side = at.x < on->position.x ? -1.0f : 1.0f;
            const Vector2 off{on->position.x + side * (radius + on->radius + kClear), on->position.y};
            if (outline.InSolid({off.x + side * radius, off.y})) return {Outcome::Rests, on, at, roll};
            for (const BallInPlay& beside : balls) {
                if (&beside == on || &beside == ignore ||
                    (beside.position.xy() - off).Length() >= radius + beside.radius + kClear)
                    continue;
                if (CanDivide(kind, beside.kind)) return {Outcome::Divides, &beside, off, roll + 1};
                return {Outcome::Rests, on, Between(*on, beside, radius, at), roll};
            }
            at = off;
        }
        return {Outcome::Rests, on, at, kRolls};
    }

    /// Where a ball of that radius sits in the valley between two balls (the higher of the two
    /// places touching both); `otherwise` when it cannot touch both.
    static Vector2 Between(const BallInPlay& a, const BallInPlay& b, float radius, Vector2 otherwise) {
        const Vector2 pa = a.position.xy(), d = b.position.xy() - pa;
        const float ra = radius + a.radius, rb = radius + b.radius, distance = d.Length();
        if (distance <= 0 || distance >= ra + rb || distance <= std::fabs(ra - rb)) return otherwise;
        const float along = (ra * ra - rb * rb + distance * distance) / (2 * distance);
        const float across = std::sqrt(std::max(0.0f, ra * ra - along * along));
        const Vector2 mid = pa + d * (along / distance), normal{-d.y / distance, d.x / distance};
        const Vector2 one = mid + normal * across, other = mid - normal * across;
        return one.y > other.y ? one : other;
    }

    /// What a ball small enough for the gaps does when it comes down to the floor.
    float PointOnTheFloor(const Outcome& outcome) const {
        // Between two gaps it may stay balanced on the ridge.
        return (OverAGap(outcome.at.x) ? kSurePoint : kSurePoint / 2) * std::pow(kRollDoubt, outcome.rolls);
    }

    /// What the two cells of a division at a spot do: one that falls through a gap, or lands on
    /// its own kind and divides again, is worth it.
    float CellsValue(Vector3 spot, int cellKind, const BallInPlay* divided) const {
        float value = 0;
        for (const float side : {1.0f, -1.0f}) {
            const Outcome cell =
                Settle(cellKind, spot.x + side * kCellSideways, spot.y + side * kCellUpDown, divided);
            if (cell.kind == Outcome::Floor && FitsAGap(RadiusOfKind(cellKind)))
                value += PointOnTheFloor(cell);
            else if (cell.kind == Outcome::Divides)
                value += kChain;
        }
        return value;
    }

    /// What a ball of a kind let fall from (x, fromY) is expected to do: the higher the better.
    float DropValue(int kind, float x, float fromY) const {
        const Outcome outcome = Settle(kind, x, fromY);
        // Large: its cells would still be too large for the gaps.
        const bool large = kind < kSmallestKind && !FitsAGap(RadiusOfKind(kind + 1));
        if (!large || outcome.kind == Outcome::Divides) return OutcomeValue(kind, outcome);
        return OutcomeValue(kind, outcome) - kLargeKeepLeft * (x - middle);
    }
    float OutcomeValue(int kind, const Outcome& outcome) const {
        const float radius = RadiusOfKind(kind);
        if (outcome.kind == Outcome::Divides) {
            const BallInPlay& with = *outcome.with;
            const float meeting = kDivision + (IsPlug(with) ? kPlugCleared : 0);
            float value = meeting * std::pow(kRollDoubt, outcome.rolls) +
                          CellsValue(with.position, with.kind + 1, &with);
            if (kind == kOmnipotentKind) value += kLargerPlug * static_cast<float>(kSmallestKind - with.kind);
            // The upper cell must not reach the waiting ball or the top wall.
            const Vector2 upper{with.position.x + kCellSideways, with.position.y + kCellUpDown};
            return value - kCrowded * std::max(0.0f, -Room(upper, RadiusOfKind(with.kind + 1)));
        }
        if (outcome.kind == Outcome::Floor) {
            if (kind == kOmnipotentKind) return -2 * kPlugsAGap;  // it would lie across a gap for good
            if (FitsAGap(radius)) return PointOnTheFloor(outcome);
            // Between two gaps it lies across both.
            return OverAGap(outcome.at.x) ? -kPlugsAGap : -2 * kPlugsAGap;
        }
        if (kind == kOmnipotentKind) return 0;
        // It comes to rest on the pile.
        return -kHeight * (outcome.at.y + radius - floor) -
               kCrowded * std::max(0.0f, kRoomWanted - Room(outcome.at, radius));
    }

    /// The largest ball (then the lowest) among the plugs, or among all balls; leaving out the
    /// balls given. None when there is none.
    const BallInPlay* Largest(bool plugsOnly, const std::vector<Ref<GameObject>>& leaveOut = {}) const {
        const BallInPlay* largest = nullptr;
        for (const BallInPlay& ball : balls) {
            if ((plugsOnly && !IsPlug(ball)) ||
                std::find(leaveOut.begin(), leaveOut.end(), ball.object) != leaveOut.end())
                continue;
            if (!largest || ball.radius > largest->radius ||
                (ball.radius == largest->radius && ball.position.y < largest->position.y))
                largest = &ball;
        }
        return largest;
    }
};

/// The candidate xs, evenly spread from lo to hi.
float CandidateX(float lo, float hi, int i) {
    return lo + (hi - lo) * static_cast<float>(i) / (kCandidates - 1);
}
}  // namespace

void AutoplayBot::BeforeFrame(Engine& engine, double frameTime) {
    if (!Camera::main()) return;
    // Every input the bot gives starts from watching or continues a press or a drag.
    const Phase before = phase_;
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
    CountIdle(frameTime, before != Phase::Watching || phase_ != Phase::Watching);
}

void AutoplayBot::CountIdle(double frameTime, bool gaveInput) {
    // Only play counts: the logo and the game-over card are not the bot's to fill.
    if (lastFrameTime_ && !GameData::gameIsOver()) sinceInput_ += frameTime - *lastFrameTime_;
    lastFrameTime_ = frameTime;
    longestWithoutInput_ = std::max(longestWithoutInput_, sinceInput_);
    if (!gaveInput) return;
    if (sinceInput_ >= kIdleStretchSeconds) idleSeconds_ += sinceInput_;
    sinceInput_ = 0;
}

double AutoplayBot::idleSeconds() const {
    return idleSeconds_ + (sinceInput_ >= kIdleStretchSeconds ? sinceInput_ : 0);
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
    if (GameData::gameIsOver()) return;
    if (usePowerUps_ && UseArmedPowerUp(engine, frameTime)) return;
    if (!GameData::canIsMoveBall()) return;
    GameObject* ball = WaitingBall();
    if (!ball) return;
    if (seenBall_.Get() != ball) {
        seenBall_ = ball;
        seenAt_ = frameTime;
    }
    const bool ready = frameTime - seenAt_ >= kThinkSeconds;
    // The skilled bot decides on a power-up once it has looked at the board, the others at once.
    if (usePowerUps_ && powerUpDecidedFor_.Get() != ball && (style_ != AutoplayStyle::Skilled || ready)) {
        powerUpDecidedFor_ = ball;
        if (MaybePressPowerUp(engine, *ball)) return;
    }
    if (ready) StartDrag(engine, *ball, frameTime);
}

bool AutoplayBot::MaybePressPowerUp(Engine& engine, const GameObject& ball) {
    if (style_ == AutoplayStyle::Skilled) {
        const char* button = PowerUpThatHelps(ball);
        if (!button || !PressOn(engine, button, Press::PowerUp)) return false;
        ++powerUpsPressed_;
        pressedAtDrop_ = drops_;
        return true;
    }
    if (std::uniform_int_distribution<int>(0, kPowerUpOdds - 1)(random_) != 0) return false;
    const int which = std::uniform_int_distribution<int>(0, 2)(random_);
    if (!PressOn(engine, kPowerUpButtons[which], Press::PowerUp)) return false;
    ++powerUpsPressed_;
    return true;
}

bool AutoplayBot::UseArmedPowerUp(Engine& engine, double frameTime) {
    const OperateType armed = GameData::curOperateType();
    if (armed != OperateType::Operate_ChangeBall && armed != OperateType::Operate_FruitKnife) {
        armedSince_.reset();
        tapped_ = nullptr;
        refused_.clear();
        return false;
    }
    if (!armedSince_) armedSince_ = frameTime;
    if (frameTime - *armedSince_ < kTapSeconds) return true;
    const GameObject* target = nullptr;
    if (style_ == AutoplayStyle::Skilled) {
        target = TapTarget();
    } else {
        const std::vector<BallInPlay> balls = BallsInPlay();
        if (!balls.empty())
            target = balls[std::uniform_int_distribution<size_t>(0, balls.size() - 1)(random_)].object;
    }
    // Nothing to tap: the power-up stays armed, and the game lets the waiting ball go meanwhile.
    if (!target) return false;
    // Where the ball will be when the tap lands, after the coming frame's physics.
    Vector3 at = target->transform().position();
    if (const Rigidbody2D* body = target->GetComponent<Rigidbody2D>())
        at = at + Vector3(body->velocity() * static_cast<float>(kFrameAhead));
    engine.input().QueuePointerDown(ScreenOf(at));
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
    const std::optional<std::pair<float, float>> bounds = DragBounds();
    if (!bounds) return;
    const Vector3 from = ball.transform().position();
    const Vector3 to{ChooseX(ball, bounds->first, bounds->second), from.y, from.z};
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
    if (style_ == AutoplayStyle::Skilled) return SkilledX(ball, lo, hi);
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

float AutoplayBot::SkilledX(const GameObject& ball, float lo, float hi) const {
    const float middle = (lo + hi) * 0.5f;
    const std::optional<int> kind = BallKind::FromName(ball.name());
    if (!kind) return middle;
    const BoardView view = BoardView::Of(ball.transform().position().xy());
    const float fromY = ball.transform().position().y, radius = RadiusOfKind(*kind);
    float bestX = middle, bestValue = -std::numeric_limits<float>::max();
    for (int i = 0; i < kCandidates; ++i) {
        const float x = CandidateX(lo, hi, i);
        float value = view.DropValue(*kind, x, fromY);
        if (!view.WayIsClear(x, radius)) value -= kWayBlocked;
        // Ties go to the place nearer the middle.
        if (value > bestValue || (value == bestValue && std::fabs(x - middle) < std::fabs(bestX - middle))) {
            bestValue = value;
            bestX = x;
        }
    }
    return bestX;
}

const char* AutoplayBot::PowerUpThatHelps(const GameObject& ball) const {
    if (pressedAtDrop_ && drops_ - *pressedAtDrop_ < kPressEveryDrops) return nullptr;
    const std::optional<int> kind = BallKind::FromName(ball.name());
    const std::optional<std::pair<float, float>> bounds = DragBounds();
    if (!kind || *kind == kOmnipotentKind || !bounds) return nullptr;
    const BoardView view = BoardView::Of(ball.transform().position().xy());
    if (view.PluggedGaps() < kPluggedGapsToAct) return nullptr;
    const float fromY = ball.transform().position().y;
    // The plugs the omnipotent ball could reach; none may be one the waiting ball divides itself.
    std::vector<const BallInPlay*> reachable;
    for (int i = 0; i < kCandidates; ++i) {
        const float x = CandidateX(bounds->first, bounds->second, i);
        const Outcome own = view.Settle(*kind, x, fromY);
        if (own.kind == Outcome::Divides && view.IsPlug(*own.with)) return nullptr;
        const Outcome omnipotent = view.Settle(kOmnipotentKind, x, fromY);
        if (omnipotent.kind == Outcome::Divides && view.IsPlug(*omnipotent.with))
            reachable.push_back(omnipotent.with);
    }
    const BallInPlay* plug = view.Largest(true);
    if (!plug) return nullptr;
    // The omnipotent ball divides a plug it can reach into two balls small enough to fall through
    // the gap; change ball makes the largest kind smaller, whatever it makes of it; any other plug
    // is cut away.
    if (view.FitsAGap(RadiusOfKind(plug->kind + 1)) &&
        std::find(reachable.begin(), reachable.end(), plug) != reachable.end())
        return "omnipotenBalltBtn";
    if (plug->kind == 1) return "changeBtn";  // kind 1, the largest
    return "fruitKnifeBtn";
}

const GameObject* AutoplayBot::TapTarget() {
    // The ball tapped last is still in play with the power-up still armed: the tap was refused.
    if (GameObject* last = tapped_.Get(); last && last->activeInHierarchy()) refused_.push_back(tapped_);
    const GameObject* waiting = GameData::curBall().Get();
    const BoardView view = BoardView::Of(waiting ? waiting->transform().position().xy() : Vector2{});
    // The largest plug; with none, the largest ball keeps the most small balls from the gaps.
    const BallInPlay* target = view.Largest(true, refused_);
    if (!target) target = view.Largest(false, refused_);
    if (!target && !refused_.empty()) {
        // Every ball was passed over once (a tap on a falling ball may also just miss it): try
        // them all again rather than wait for good.
        refused_.clear();
        target = view.Largest(true, refused_);
        if (!target) target = view.Largest(false, refused_);
    }
    tapped_ = target ? target->object : nullptr;
    return tapped_.Get();
}
