/*
 * Sets up a seeded game with its bot and steps it in two halves, input and then frame, so that a
 * caller can time or count the frame without the bot. The parts are built in order of dependence
 * and torn down in reverse.
 */
#include "RealPlay.h"

#include <algorithm>
#include <chrono>

#include "app/GameRegistry.h"
#include "app/Services.h"
#include "framework/GameSession.h"
#include "gameplay/GameData.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "testkit/AllocationCounter.h"

RealPlay::RealPlay(uint32_t seed) {
    Debug::SetConsoleOutput(false);
    options_.headless = true;
    options_.autoplay = true;
    options_.seed = seed;
    options_.scene = "WordScene_0";
    engine_ = std::make_unique<Engine>(EngineOptions{.seed = seed, .headless = true});
    session_.emplace();
    // Goes into the session just emplaced, so it cannot move above that line.
    GameSession::Of<AccountSettings>() = options_.settings.Account();
    services_ = std::make_unique<Services>(*engine_, options_);
    RegisterGameComponents();
    GameData::LoadBestScore();
    engine_->scenes().LoadScene(options_.scene);
    bot_.emplace(seed, AutoplayStyle::Random);
}

// Explicit resets finish the teardown while console output is still off.
RealPlay::~RealPlay() {
    bot_.reset();
    services_.reset();
    session_.reset();
    engine_.reset();
    Debug::SetConsoleOutput(true);
}

void RealPlay::BotMoves() {
    AllocationCounter::Pause bot;
    bot_->BeforeFrame(*engine_, engine_->time() + kFrame);
}

void RealPlay::Tick() {
    // Lets outstanding work finish first, so that a frame depends less on the speed of other
    // threads.
    if (engine_->mainThread().Outstanding() > 0) engine_->mainThread().WaitIdle(std::chrono::seconds(60));
    engine_->Tick(kFrame);
}

int RealPlay::ballsInPlay() const {
    GameObject* show = GameObject::Find("ShowBallHolder");
    if (!show) return 0;
    return static_cast<int>(std::count_if(show->transform().children().begin(), show->transform().children().end(),
                                          [](GameObject* ball) { return ball->activeInHierarchy(); }));
}
