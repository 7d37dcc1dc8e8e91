// A bot that plays the game through the same pointer input a player uses: it drags the waiting
// ball to a random spot between the bounds and lets it go, and starts a new game when one has
// ended (or when nothing else has started the board). For soak runs, tuning and watching.
#pragma once

#include <cstdint>
#include <random>

class Engine;

class AutoplayBot {
public:
    explicit AutoplayBot(uint32_t seed) : random_(seed) {}

    /// Queues this frame's input; frameTime is the game time the coming frame will have.
    void BeforeFrame(Engine& engine, double frameTime);

    int drops() const { return drops_; }
    int gamesStarted() const { return gamesStarted_; }

private:
    enum class Phase { Idle, Holding };

    void StartGameIfIdle(double frameTime);
    void Drop(Engine& engine, double frameTime);

    std::mt19937 random_;  // its own, so the game's random sequence is the same with or without it
    Phase phase_ = Phase::Idle;
    double nextActionTime_ = 1.0;
    double stoppedSince_ = -1;
    int drops_ = 0;
    int gamesStarted_ = 0;
};
