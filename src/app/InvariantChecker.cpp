/*
 * Compares the state a frame leaves behind with the rules of the game and logs those that have
 * newly broken. Each frame starts by refreshing the board outline and counting how often every
 * ball is filed, because the checks of single balls rely on both; the checks of the registry,
 * pools, weights and best score follow. Every check ends in Report, which tells new violations
 * from lasting ones by comparing this frame's set with the previous frame's. What is remembered
 * about a ball is keyed by its instance id and pruned once the ball is gone.
 */
#include "app/InvariantChecker.h"

#include <cstdio>

#include "framework/NxPoolMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

/// The smallest kind the hole's gap lets through; larger ones must never reach the hole.
constexpr int kSmallestHoleKind = 5;

// Searching backwards from position 0 can match only at the start, so this is a prefix test: a
// name that carries more text after the prefix still counts as a ball.
bool IsBall(const GameObject& object) {
    return object.name().rfind(GameObjNameManager::ballPrefabName, 0) == 0;
}

// Balls can share a name, and the subject is part of the key Report uses. Without the id, two
// balls breaking the same rule would be taken for one violation.
std::string Subject(const GameObject& ball) {
    return ball.name() + " #" + std::to_string(ball.GetInstanceID());
}

std::string At(Vector3 world) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", world.x, world.y);
    return text;
}

// False for a missing body whatever the type, so "not static" does not imply "dynamic".
bool IsBodyType(const Rigidbody2D* body, RigidbodyType2D type) {
    return body && body->bodyType() == type;
}

// Climbs through the parents as well, since an object goes when one of its ancestors is destroyed,
// even if it is not marked itself.
bool OnItsWayOut(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform().parent())
        if (o->destroyPending()) return true;
    return false;
}

}  // namespace

void InvariantChecker::AfterFrame(Engine& engine) {
    frame_ = engine.frameCount();
    time_ = engine.time();
    ++frames_;
    // Must happen before any check: last frame's broken rules become the set to compare with, and
    // this frame's set starts empty.
    brokenBefore_.swap(broken_);
    broken_.clear();

    const Holders holders{GameObject::Find("CreatBallHolder"), GameObject::Find("ShowBallHolder"),
                          GameObject::Find("HideBallHolder")};
    FollowBoard(holders.hide);

    // How often each live ball is filed in the pool of parked balls, and under its own name.
    std::map<int, int> filed;
    // Only entries filed under the ball's own name are counted. A parked ball filed under another
    // name stays at 0 and one filed twice reaches 2; CheckBall accepts neither.
    for (const auto& [name, balls] : GameData::allHideBalls())
        for (const Ref<GameObject>& entry : balls)
            if (const GameObject* ball = entry.Get(); ball && ball->name() == name)
                ++filed[ball->GetInstanceID()];

    std::map<int, bool> parked;
    for (GameObject* object : engine.AllObjects()) {
        if (!IsBall(*object) || OnItsWayOut(*object)) continue;
        CheckBall(*object, holders, filed);
        const bool nowParked = !object->activeSelf() && object->transform().parent() == holders.hide;
        auto before = parked_.find(object->GetInstanceID());
        // A ball without an entry counts as not parked before, so one that is first seen already
        // parked is checked too. After that it is checked only when it goes from unparked to
        // parked.
        if (nowParked && (before == parked_.end() || !before->second)) CheckParking(*object);
        parked[object->GetInstanceID()] = nowParked;
    }
    parked_.swap(parked);
    // Relies on the swap just above: parked_ now has an entry for every ball seen this frame,
    // parked or not, so an id missing from it belongs to a ball that is gone.
    std::erase_if(escaped_, [this](int id) { return !parked_.contains(id); });
    // A ball not seen in a wall this frame loses its start time, so only an unbroken stay adds up
    // to being stuck.
    std::erase_if(inSolidSince_, [this](const auto& entry) { return !stillInSolid_.contains(entry.first); });
    stillInSolid_.clear();

    CheckRegistry();
    CheckPools();
    CheckWeights();
    CheckBestScore();
}

void InvariantChecker::FollowBoard(GameObject* hide) {
    // With no holder, an outline that is still filled belongs to a board that has gone, so
    // equality alone is not enough to return early.
    if (outlineOf_ == hide && (hide || outline_.empty())) return;
    outline_ = BoardOutlineKeeper::OutlineOf(hide);
    outlineOf_ = hide;
}

void InvariantChecker::CheckBall(const GameObject& ball, const Holders& holders,
                                 const std::map<int, int>& filed) {
    const GameObject* parent = ball.transform().parent();
    const Rigidbody2D* body = ball.GetComponent<Rigidbody2D>();
    const bool dynamic = IsBodyType(body, RigidbodyType2D::Dynamic);
    const auto count = filed.find(ball.GetInstanceID());
    const int timesFiled = count == filed.end() ? 0 : count->second;

    if (!ball.activeSelf()) {
        if (parent && parent == holders.hide && timesFiled == 1) return;  // parked
        Report(Subject(ball), "is inactive but not parked",
               " (under " + (parent ? "\"" + parent->name() + "\"" : "no parent") + ", filed " +
                   std::to_string(timesFiled) + " times in the pool of parked balls)");
        return;
    }
    const bool live = ball.activeInHierarchy() && ball.GetComponent<Ball>() && parent;
    const bool waiting = live && parent == holders.creat && IsBodyType(body, RigidbodyType2D::Static);
    // The omnipotent ball moves to the parked balls' holder at its first contact and acts on there.
    const bool inPlay =
        live && dynamic &&
        (parent == holders.show || (parent == holders.hide && ball.tag() == ObjTagManager::specialBallTag));
    if (!waiting && !inPlay) {
        Report(Subject(ball), "is neither waiting, in play nor parked",
               " (active, under " + (parent ? "\"" + parent->name() + "\"" : "no parent") +
                   (body ? (dynamic ? ", dynamic" : ", not dynamic") : ", no body") + ")");
        return;
    }
    // Does not return: the same ball may also be out of bounds, which is a separate rule.
    if (timesFiled > 0) Report(Subject(ball), "is active and filed in the pool of parked balls");
    const Vector3 world = ball.transform().position();
    // Position is judged only for balls in play and only while there is an outline to judge by.
    if (!inPlay || outline_.empty() || outline_.Encloses(world.xy())) return;
    if (outline_.InSolid(world.xy())) {
        // Pressed into a wall (a waiting ball dealt onto the top of the pile shoves the ball under
        // it), which the physics pushes back out within a few steps: only a ball that stays is stuck.
        const double since = inSolidSince_.emplace(ball.GetInstanceID(), time_).first->second;
        stillInSolid_.insert(ball.GetInstanceID());
        if (time_ - since + 1e-6 < kStuckSeconds) return;
        Report(Subject(ball), "is stuck in a wall", ": at " + At(world), /*escape=*/true);
    } else {
        Report(Subject(ball), "has left the board", ": at " + At(world), /*escape=*/true);
    }
    // Reached only by balls reported as stuck or outside, so that CheckParking does not report the
    // same escape again.
    escaped_.insert(ball.GetInstanceID());
}

void InvariantChecker::CheckParking(const GameObject& ball) {
    // Reading the mark also removes it, before either return below, so the ball's next time in
    // play starts without it.
    const bool escaped = escaped_.erase(ball.GetInstanceID()) > 0;
    const std::optional<int> kind = BallKind::FromName(ball.name());
    if (ball.transform().localPosition() == Vector3::zero()) {
        // The hole parks what it takes at the holder's origin.
        if (kind && *kind < kSmallestHoleKind)
            Report(Subject(ball), "of kind " + std::to_string(*kind) + " fell into the hole");
        return;
    }
    // A ball seen outside in play has been reported; the removal collider only ends that escape.
    if (escaped) return;
    const Vector3 world = ball.transform().position();
    if (!outline_.empty() && !outline_.Encloses(world.xy()))
        Report(Subject(ball), "was parked outside the board",
               ", at " + At(world) + " (a removal collider took it)",
               /*escape=*/true);
}

void InvariantChecker::CheckRegistry() {
    for (size_t i = 0; i < GameData::allBalls().size(); ++i) {
        // Two ways of being dead are told apart: a handle that no longer leads to an object, and
        // an object that is still there but marked for destruction.
        const GameObject* ball = GameData::allBalls()[i].Get();
        if (!ball)
            Report("GameData.allBalls[" + std::to_string(i) + "]", "is a destroyed ball");
        else if (OnItsWayOut(*ball))
            Report(Subject(*ball), "is listed in GameData.allBalls while being destroyed");
    }
}

void InvariantChecker::CheckPools() {
    for (const auto& [name, balls] : GameData::allHideBalls())
        for (size_t i = 0; i < balls.size(); ++i) {
            const GameObject* ball = balls[i].Get();
            const std::string entry = "pool of parked balls \"" + name + "\"[" + std::to_string(i) + "]";
            // The order matters: the name and active state may be read only once the handle is
            // known to lead to an object. Only the first fault of an entry is reported.
            if (!ball)
                Report(entry, "is a destroyed ball");
            else if (OnItsWayOut(*ball))
                Report(Subject(*ball), "is filed in the " + entry + " while being destroyed");
            else if (ball->name() != name || ball->activeSelf())
                Report(Subject(*ball), "is filed in the " + entry + " but is not a parked ball of that name");
        }
    const NxPoolMgr* pools = NxPoolMgr::Existing();
    if (!pools) return;
    std::map<std::string, int> index;
    pools->ForEachPooled([&](const std::string& name, const Ref<GameObject>& handle) {
        // The callback gets no position, so one is counted for each pool name: the first handle of
        // a name is [0], the next [1].
        const std::string entry = "pool \"" + name + "\"[" + std::to_string(index[name]++) + "]";
        if (const GameObject* object = handle.Get(); !object)
            Report(entry, "is a destroyed object");
        else if (OnItsWayOut(*object))
            Report(entry, "holds " + Subject(*object) + ", which is being destroyed");
    });
}

void InvariantChecker::CheckWeights() {
    const int weights[] = {GameData::BallPercent_1(), GameData::BallPercent_2(), GameData::BallPercent_3(),
                           GameData::BallPercent_4(), GameData::BallPercent_5()};
    int sum = 0;
    std::string list;
    for (int w : weights) {
        sum += w;
        list += (list.empty() ? "" : ", ") + std::to_string(w);
    }
    // Set when they first add up to 1000 (a reset or the HUD); drift steps must keep the sum.
    weightsSet_ |= sum == 1000;
    // The sum goes into the details, not the rule, so a wrong sum that drifts from 990 to 980
    // remains a single violation.
    if (weightsSet_ && sum != 1000)
        Report("spawn weights", "add up to", " " + std::to_string(sum) + " (" + list + ")");
}

void InvariantChecker::CheckBestScore() {
    if (!Service<KeyValueStore>::Installed()) return;
    // A score that was never stored reads as 0, so any shown best score above 0 is then reported.
    const int stored = PlayerPrefs::GetInt(SaveDataKeysManager::bestScore, 0);
    if (stored < GameData::bestScore())
        Report(
            "best score", "stored as",
            " " + std::to_string(stored) + ", below the " + std::to_string(GameData::bestScore()) + " shown");
}

void InvariantChecker::Report(const std::string& subject, const std::string& rule, const std::string& details,
                              bool escape) {
    // A rule that stays broken for a subject is one violation, whatever the details of each frame.
    const std::string key = subject + "|" + rule;
    // The insert comes first, so a lasting violation stays in the set for the next frame to find.
    // Broken in frames 1 to 3, kept in frame 4 and broken again in frame 5 counts as two.
    if (!broken_.insert(key).second || brokenBefore_.count(key)) return;
    ++violations_;
    if (escape) ++escapes_;
    Debug::LogError("invariant: frame " + std::to_string(frame_) + ": " + subject + " " + rule + details);
}

std::string InvariantChecker::Summary() const {
    return "Invariants: " + std::to_string(frames_) + " frames checked, " + std::to_string(violations_) +
           " violations (" + std::to_string(escapes_) + " escapes)";
}
