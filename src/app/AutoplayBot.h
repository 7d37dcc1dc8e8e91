// A bot that plays the game through the same pointer input a player uses. After each spawn it
// drags the waiting ball to an x of its choice and lets it go: `random` picks uniformly between
// the bounds, `greedy` aims above the nearest ball of the same kind, else at the lowest point of
// the pile, and `skilled` weighs what a drop at each of many xs would do, judged by eye from the
// balls' kinds, places and sizes and the board's outline: which ball it meets and which way it rolls
// off, a division (more for a ball lying across a gap, and for cells that fall through a gap or onto
// their own kind), a small ball down into a gap, a large one plugging a gap, and how near the pile
// comes to the waiting ball and the top wall. When a game has ended it clicks the game-over panel's
// restart button. With power-ups on, `random` and `greedy` now and then press one of the three
// power-up buttons when a new ball waits and then tap any ball in play; `skilled` presses one only
// when gaps are plugged by balls its waiting ball cannot divide (the fruit knife or change ball,
// then a tap on the largest plug, or the omnipotent ball dropped onto one). It never starts a game
// itself: the start-up flow does. For soak runs, tuning and watching.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Engine;
class GameObject;

enum class AutoplayStyle { Random, Greedy, Skilled };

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
    /// The longest stretch of play, in game seconds, in which the bot gave no input.
    double longestWithoutInput() const { return longestWithoutInput_; }
    /// Game seconds of play in stretches of kIdleStretchSeconds or more without input: a bot that
    /// plays gives input every few seconds.
    double idleSeconds() const;
    static constexpr double kIdleStretchSeconds = 10;

private:
    enum class Phase { Watching, Dragging, Releasing };
    /// What the press being released was on.
    enum class Press { Restart, PowerUp, Ball };

    void Watch(Engine& engine, double frameTime);
    /// Counts the frame's game time towards the stretch without input, which an input ends.
    void CountIdle(double frameTime, bool gaveInput);
    void StartDrag(Engine& engine, GameObject& ball, double frameTime);
    void Drag(Engine& engine, double frameTime);
    void ClickRestart(Engine& engine, double frameTime);
    /// Presses a power-up button when a new ball waits, now and then (the skilled bot: when one
    /// helps); true if it pressed one.
    bool MaybePressPowerUp(Engine& engine, const GameObject& ball);
    /// The skilled bot's choice: the power-up that unblocks a gap, if one is needed.
    const char* PowerUpThatHelps(const GameObject& ball) const;
    /// The ball in play to tap with change ball or fruit knife armed; none when there is none.
    const GameObject* TapTarget();
    /// With change ball or fruit knife armed, taps a ball in play after a moment's thought; true
    /// while a power-up waits for its ball.
    bool UseArmedPowerUp(Engine& engine, double frameTime);
    /// Presses the pointer on the centre of a UI element's face; false if it has none.
    bool PressOn(Engine& engine, const char* name, Press press);
    /// Where to drop the waiting ball, world x within the bounds.
    float ChooseX(const GameObject& ball, float lo, float hi);
    float GreedyX(const GameObject& ball, float lo, float hi) const;
    float SkilledX(const GameObject& ball, float lo, float hi) const;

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
    /// The ball last tapped with a power-up armed, and the balls the armed power-up refused (it
    /// stayed armed after their tap); the skilled bot then taps another.
    Ref<GameObject> tapped_;
    std::vector<Ref<GameObject>> refused_;
    /// Drops made when the skilled bot last pressed a power-up button.
    std::optional<int> pressedAtDrop_;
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
    std::optional<double> lastFrameTime_;
    double sinceInput_ = 0;  ///< game seconds of play since the last input
    double longestWithoutInput_ = 0;
    double idleSeconds_ = 0;
};
