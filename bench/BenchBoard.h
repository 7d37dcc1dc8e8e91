// The benchmark board: the shipped board scene with a pile of N balls of mixed kinds in play in a
// box of the same make (static walls and floor) far to the side, wide enough for N, and the same
// pile copied into a bare Box2D world, so that a second of the whole game can be timed against a
// second of its physics alone.
#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "framework/GameSession.h"
#include "platform/Engine.h"
#include "platform/storage/MemoryKeyValueStore.h"

class BenchBoard {
public:
    /// Loads the board, drops n balls of kinds 1-6 into the box and lets them settle. The balls go
    /// through the game's contact rules but are kept from dividing (their division cool-down never
    /// ends), so the pile holds n balls while it is timed.
    explicit BenchBoard(int n, uint32_t seed = 1);
    ~BenchBoard();

    /// Frames of game time of one simulated second at the runner's frame time (1/60 s).
    void PlayOneSecond();
    void PlayFrame();
    /// The pile's bodies and shapes as they are now, in a fresh Box2D world with the game's gravity.
    std::unique_ptr<b2World> CopyPhysics();
    int ballsInPlay() const;
    Engine& engine() { return engine_; }

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    Engine engine_;
    /// Each board is a game of its own: made after the engine, gone before it.
    GameSession session_;
    MemoryKeyValueStore store_;
    ServiceInstall<KeyValueStore> storeInstalled_{&store_};
};
