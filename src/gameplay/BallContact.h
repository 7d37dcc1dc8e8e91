// What a ball does when it touches another ball, decided from plain facts about the two: the
// game-over rule for the waiting balls, the omnipotent ball's rule, division of two balls of one
// kind, and the collision sound. The Ball component gathers the facts and carries the decision out.
#pragma once

#include <optional>

/// The kind that fits through the gaps and never divides.
inline constexpr int kSmallestKind = 6;
/// The omnipotent ball's kind.
inline constexpr int kOmnipotenKind = 7;

/// The facts of one contact, seen from this ball (the one whose contact call-back runs).
struct BallContactFacts {
    bool gameIsOver = false;
    /// Whether the tags are ball tags at all (the walls, the floor and the hole are not).
    bool selfIsBall = false;
    bool otherIsBall = false;
    /// Whether this ball still holds its rigid body, and whether the other has one.
    bool selfHasBody = false;
    bool otherHasBody = false;
    /// Whether the body on each ball is static (a waiting ball); false without a body.
    bool selfIsStatic = false;
    bool otherIsStatic = false;
    /// Whether each is tagged as the omnipotent ball.
    bool selfIsOmnipoten = false;
    bool otherIsOmnipoten = false;
    /// The kinds read from the names; none when a name holds no kind.
    std::optional<int> selfKind;
    std::optional<int> otherKind;
    /// Whether this ball is still inside its division cool-down.
    bool coolingDown = false;
    /// Whether effect sounds may play now (the crash sound's gate).
    bool soundGateOpen = false;
    /// Whether this ball is the one last dealt.
    bool selfIsCurrentBall = false;
};

enum class BallContactRule {
    /// No rule applies.
    Nothing,
    /// A waiting ball was touched: the game ends and its card opens.
    GameOver,
    /// Two balls of one kind: this ball divides.
    Divide,
    /// The omnipotent ball divides the other ball and both leave play.
    OmnipotenDivides,
    /// The omnipotent ball touched the smallest kind: it is used up for nothing.
    OmnipotenUsedUp,
    /// An ordinary collision: only the sound.
    Collide,
};

/// What to do, in this order: add the missing bodies, move the omnipotent ball away, apply the
/// rule, then the sound.
struct BallContactDecision {
    /// Give the other ball a body with its kind's mass.
    bool addOtherBody = false;
    /// Take this ball's body again (found, else added) and give it its kind's mass.
    bool addOwnBody = false;
    /// The omnipotent ball moves under the parked balls' holder (it stays active and acts there).
    bool omnipotenLeaves = false;
    BallContactRule rule = BallContactRule::Nothing;
    /// Restart the crash sound's gate timer; play the collision sound.
    bool resetCrashAudio = false;
    bool playCollisionSound = false;
};

BallContactDecision DecideBallContact(const BallContactFacts& facts);
