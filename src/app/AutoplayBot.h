// A bot that plays the game through the same pointer input a player uses. After each spawn it
// drags the waiting ball to an x of its choice and lets it go: `random` picks uniformly between
// the bounds, `greedy` aims above the nearest ball of the same kind, else at the lowest point of
// the pile. When a game has ended it clicks the game-over panel's restart button. It never starts
// a game itself: the start-up flow does. For soak runs, tuning and watching.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Engine;
class GameObject;

enum class AutoplayStyle { Random, Greedy };

class AutoplayBot {
public:
    AutoplayBot(uint32_t seed, AutoplayStyle style) : random_(seed), style_(style) {}

    /// Queues this frame's input; frameTime is the game time the coming frame will have.
    void BeforeFrame(Engine& engine, double frameTime);

    int drops() const { return drops_; }
    /// Games seen ending (the game-over panel opening).
    int gamesEnded() const { return gamesEnded_; }
    /// Clicks on the restart button.
    int restarts() const { return restarts_; }

private:
    enum class Phase { Watching, Dragging, ClickingRestart };

    void Watch(Engine& engine, double frameTime);
    void StartDrag(Engine& engine, GameObject& ball, double frameTime);
    void Drag(Engine& engine, double frameTime);
    void ClickRestart(Engine& engine, double frameTime);
    /// Where to drop the waiting ball, world x within the bounds.
    float ChooseX(const GameObject& ball, float lo, float hi);
    float GreedyX(const GameObject& ball, float lo, float hi) const;

    std::mt19937 random_;  // its own, so the game's random sequence is the same with or without it
    AutoplayStyle style_;
    Phase phase_ = Phase::Watching;
    /// The waiting ball the bot last saw appear, and when.
    Ref<GameObject> seenBall_;
    double seenAt_ = 0;
    /// When the game-over panel was first seen open; none while it is closed.
    std::optional<double> gameOverSince_;
    // The drag under way: from where to where (screen pixels), over which frames.
    Vector2 dragFrom_, dragTo_;
    double dragStart_ = 0;
    int drops_ = 0;
    int gamesEnded_ = 0;
    int restarts_ = 0;
};
