// A bot that plays the game through the same pointer input a player uses. After each spawn it
// drags the waiting ball to an x of its choice and lets it go: `random` picks uniformly between
// the bounds, `greedy` aims above the nearest ball of the same kind, else at the lowest point of
// the pile. When a game has ended it clicks the game-over panel's restart button. With power-ups
// on, it now and then presses one of the three power-up buttons when a new ball waits, and once
// change ball or fruit knife is armed it taps a ball in play, as a player uses them. It never
// starts a game itself: the start-up flow does. For soak runs, tuning and watching.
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
    AutoplayBot(uint32_t seed, AutoplayStyle style, bool usePowerUps = false)
        : random_(seed), style_(style), usePowerUps_(usePowerUps) {}

    /// Queues this frame's input; frameTime is the game time the coming frame will have.
    void BeforeFrame(Engine& engine, double frameTime);

    int drops() const { return drops_; }
    /// Games seen ending (the game-over panel opening).
    int gamesEnded() const { return gamesEnded_; }
    /// Clicks on the restart button.
    int restarts() const { return restarts_; }
    bool usesPowerUps() const { return usePowerUps_; }
    /// Presses on a power-up button (granted, refused with a tip, or waiting for its ad).
    int powerUpsPressed() const { return powerUpsPressed_; }
    /// Taps on a ball in play with change ball or fruit knife armed.
    int ballsTapped() const { return ballsTapped_; }

private:
    enum class Phase { Watching, Dragging, Releasing };
    /// What the press being released was on.
    enum class Press { Restart, PowerUp, Ball };

    void Watch(Engine& engine, double frameTime);
    void StartDrag(Engine& engine, GameObject& ball, double frameTime);
    void Drag(Engine& engine, double frameTime);
    void ClickRestart(Engine& engine, double frameTime);
    /// Presses a power-up button now and then when a new ball waits; true if it pressed one.
    bool MaybePressPowerUp(Engine& engine);
    /// With change ball or fruit knife armed, taps a ball in play after a moment's thought; true
    /// while a power-up waits for its ball.
    bool UseArmedPowerUp(Engine& engine, double frameTime);
    /// Presses the pointer on the centre of a UI element's face; false if it has none.
    bool PressOn(Engine& engine, const char* name, Press press);
    /// Where to drop the waiting ball, world x within the bounds.
    float ChooseX(const GameObject& ball, float lo, float hi);
    float GreedyX(const GameObject& ball, float lo, float hi) const;

    std::mt19937 random_;  // its own, so the game's random sequence is the same with or without it
    AutoplayStyle style_;
    bool usePowerUps_;
    Phase phase_ = Phase::Watching;
    Press press_ = Press::Restart;
    /// The waiting ball the bot last saw appear, and when.
    Ref<GameObject> seenBall_;
    double seenAt_ = 0;
    /// The waiting ball the bot last decided about a power-up for.
    Ref<GameObject> powerUpDecidedFor_;
    /// When the bot first saw change ball or fruit knife armed; none while neither is.
    std::optional<double> armedSince_;
    /// When the game-over panel was first seen open; none while it is closed.
    std::optional<double> gameOverSince_;
    // The drag under way: from where to where (screen pixels), over which frames.
    Vector2 dragFrom_, dragTo_;
    double dragStart_ = 0;
    int drops_ = 0;
    int gamesEnded_ = 0;
    int restarts_ = 0;
    int powerUpsPressed_ = 0;
    int ballsTapped_ = 0;
};
