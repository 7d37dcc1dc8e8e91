// The benchmark board: the shipped board scene with a dense pile of N balls of kinds 1-4 (those
// that rest across the floor's gaps instead of falling through) standing on its floor, centred
// where the window shows the board. The board holds only about thirty such balls inside its walls,
// so its side walls, its top wall and the removal colliders beside it are set aside, and two walls
// of the board's make as far apart as the pile needs (the board's own inner faces for the smallest)
// and a floor of the gaps' height on either side of the board's floor hold the pile instead.
#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "framework/GameSession.h"
#include "platform/Engine.h"
#include "platform/storage/MemoryKeyValueStore.h"

class BenchBoard {
public:
    /// Loads the board, drops n balls of kinds 1-4 onto it and lets them settle. The balls go
    /// through the game's contact rules but are kept from dividing (their division cool-down never
    /// ends), so the pile holds n balls while it is timed.
    explicit BenchBoard(int n, uint32_t seed = 1);
    ~BenchBoard();

    void PlayFrame();
    /// Balls of the pile still in play.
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

/// The bodies and shapes of a physics world as they are now, in a fresh Box2D world with its gravity.
std::unique_ptr<b2World> CopyPhysics(b2World& world);
