// A ball's kind is the number n in its scene object name "Ball_" followed by n. Also the two rules
// every board component shares: how a ball of a kind is obtained (reuse a parked one, or clone the
// template), how an obtained ball is placed on the board, and how a ball is parked when it leaves
// play.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

class GameObject;
class Prefab;

class BallKind {
public:
    /// The kind read back from a ball's name: the second piece when the name is split at '_',
    /// parsed as a decimal 32-bit int (surrounding spaces and a sign allowed). None when the name
    /// has no second piece or it is not a number ("Ball_3(Clone)").
    static std::optional<int> FromName(const std::string& ballName);
    /// "Ball_" followed by the kind in decimal.
    static std::string NameOf(int kind);

    /// A ball of a kind, from the pool or freshly cloned.
    struct Obtained {
        GameObject* ball = nullptr;
        /// The template the ball was cloned from; none when it came from the pool.
        const Prefab* clonedFrom = nullptr;
    };
    /// Steps 1-3 of the reuse-or-clone rule: the oldest parked ball of the kind (it keeps its name,
    /// scale and tag), else a clone of the kind's template (with the clone name). Ball is none when
    /// neither exists.
    static Obtained ObtainBall(int kind);
    /// Step 4, once the caller has activated, tagged and parented the ball: a clone takes its
    /// template's name and local scale. A reused ball is left as it is. Components come after.
    static void FinishObtainedBall(const Obtained& obtained);

    /// Whether a placed ball's position is in its holder's space or in the world.
    enum class Space { Holder, World };
    /// When a placed ball gets its rigid body: from the caller once it is in place, or first,
    /// where the obtained ball lay (a division's cells: the physics files the body from there).
    enum class Body { ByCaller, BeforeItMoves };
    /// A ball of a kind obtained and placed: active, tagged, under the holder (world position
    /// kept), at the position, with its template's name and scale when it is a clone. Its `Ball`
    /// (and, with Body::ByCaller, its body) is the caller's. None when the kind has no ball.
    static GameObject* PlaceBall(int kind, const std::string& tag, GameObject* holder, Vector3 position,
                                 Space space, Body body = Body::ByCaller);

    /// Parks a ball: under hideBallHolder (world position kept), then deactivated, which runs the
    /// Ball component's disable step that strips the ball and files it in the pool. Does nothing
    /// without a ball or a holder.
    static void ParkBall(GameObject* ball, GameObject* hideBallHolder);
};
