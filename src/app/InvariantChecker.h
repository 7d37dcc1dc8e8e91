// What must hold of the game after every frame, checked for soak runs and tests
// (`--check-invariants`): each ball is waiting, in play or parked and nothing else; the ball
// registry and the pools hold no dead objects; the spawn weights add up to 1000; no ball leaves
// the board through a wall or the floor, and only the small kinds fall into the hole; the stored
// best score keeps up with the one shown. Each broken rule is one error line naming the frame and
// the ball; a rule that stays broken is reported once, when it breaks.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "gameplay/BoardOutline.h"
#include "platform/core/Object.h"

class Engine;
class GameObject;

class InvariantChecker {
public:
    /// Looks at the state the frame has left; logs each newly broken rule.
    void AfterFrame(Engine& engine);

    int64_t framesChecked() const { return frames_; }
    /// Rules seen breaking, each counted once per time it breaks.
    int violations() const { return violations_; }
    /// The violations that are a ball outside the board: in play beyond a wall or under the
    /// floor, stuck inside a wall, or taken by a removal collider.
    int escapes() const { return escapes_; }
    /// "Invariants: F frames checked, N violations (E escapes)".
    std::string Summary() const;

private:
    struct Holders {
        GameObject* creat = nullptr;
        GameObject* show = nullptr;
        GameObject* hide = nullptr;
    };

    void CheckBall(const GameObject& ball, const Holders& holders, const std::map<int, int>& filed);
    /// A ball that has just been parked: the hole takes only the small kinds, and nothing parks a
    /// ball outside the board but a removal collider, which must never have one to take.
    void CheckParking(const GameObject& ball);
    void CheckRegistry();
    void CheckPools();
    void CheckWeights();
    void CheckBestScore();
    /// Takes the outline the board keeps again when another board has been loaded.
    void FollowBoard(GameObject* hide);

    /// Records a broken rule of a subject (a ball, an entry, the weights); it is logged, with its
    /// details, and counted only if the subject did not break it in the previous frame too.
    void Report(const std::string& subject, const std::string& rule, const std::string& details = "",
                bool escape = false);

    /// How long a ball in play may stay pressed into a wall before it counts as stuck, game seconds.
    static constexpr double kStuckSeconds = 0.5;

    int64_t frame_ = 0;
    double time_ = 0;
    int64_t frames_ = 0;
    int violations_ = 0;
    int escapes_ = 0;
    bool weightsSet_ = false;
    BoardOutline outline_;
    Ref<GameObject> outlineOf_;   ///< the parked balls' holder of the board the outline is of
    std::map<int, bool> parked_;  ///< instance id -> parked at the end of the previous frame
    std::set<int> escaped_;       ///< balls reported outside the board since they were last parked
    std::map<int, double> inSolidSince_;  ///< balls in play pressed into a wall, since when
    std::set<int> stillInSolid_;          ///< those seen there this frame
    std::set<std::string> broken_, brokenBefore_;
};
