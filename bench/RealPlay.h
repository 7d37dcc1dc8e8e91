// A game on the shipped board as the headless runner plays it with --autoplay: the engine, the
// run's services, the board scene and the random bot, from a fixed seed. The bot's choice of move
// is left out of the allocation count (it is not the game's work) and is not part of a frame.
#pragma once

#include <memory>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "framework/GameSession.h"
#include "platform/Engine.h"

class Services;

class RealPlay {
public:
    explicit RealPlay(uint32_t seed = 1);
    ~RealPlay();

    /// The bot queues its input, then the game plays one frame.
    void PlayFrame() {
        BotMoves();
        Tick();
    }
    /// The bot looks at the board and queues the coming frame's input.
    void BotMoves();
    /// The game plays one frame.
    void Tick();
    /// Balls in play on the board now.
    int ballsInPlay() const;
    Engine& engine() { return *engine_; }

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    LaunchOptions options_;
    std::unique_ptr<Engine> engine_;
    /// The game's state: made after the engine, gone before it.
    std::optional<GameSession> session_;
    std::unique_ptr<Services> services_;
    std::optional<AutoplayBot> bot_;
};
