// Long games of the autoplay bot on the shipped board with real physics, with the invariant checker
// watching every frame. Over thousands of divisions and dozens of restarts no ball may leave
// through a wall or the floor, only the two kinds small enough for the gap may score, and the pool
// of parked balls holds no dead entries.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameRegistry.h"
#include "app/InvariantChecker.h"
#include "framework/FreshGameStatics.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunEvents.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/ErrorLog.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSeconds = 1500;

/// What a run did, and what broke.
struct Tally {
    int divisions = 0;
    int games = 0;   // restarts from the game-over card
    int scored = 0;  // points: balls the hole took
    int violations = 0;
    int escapes = 0;
};

class AutoplaySoak : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        ResetGameStatics();
        Debug::SetConsoleOutput(false);
        PlayerPrefs::Use(&store);
        Device::Use(&device);  // the start-up flow asks for the network before it lets the bot in
        RunEvents::SetRecording(true);
        RegisterGameComponents();
    }
    void TearDown() override {
        RunEvents::SetRecording(false);
        Device::Use(nullptr);
        PlayerPrefs::Use(nullptr);
        Debug::SetConsoleOutput(true);
        ResetGameStatics();
    }

    Tally Play(uint32_t seed) {
        Engine engine;  // the shipped assets
        EXPECT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        AutoplayBot bot(seed, AutoplayStyle::Random);
        InvariantChecker checker;
        Tally tally;
        int score = 0;
        while (engine.time() < kSeconds) {
            bot.BeforeFrame(engine, engine.time() + kFrame);
            engine.Tick(kFrame);
            checker.AfterFrame(engine);
            for (const RunEvent& e : RunEvents::Take())
                if (e.kind == "sound" && e.fields.value("name", "") == "divide") ++tally.divisions;
            if (GameData::curGetScore > score) tally.scored += GameData::curGetScore - score;
            score = GameData::curGetScore;
        }
        tally.games = bot.restarts();
        tally.violations = checker.violations();
        tally.escapes = checker.escapes();
        return tally;
    }

    MemoryKeyValueStore store;
    HeadlessDevice device;
};
}  // namespace

TEST_P(AutoplaySoak, NoBallLeavesThroughAWallOrTheFloorAndOnlyTheSmallKindsScore) {
    ErrorLog errors;
    const Tally tally = Play(GetParam());
    RecordProperty("divisions", tally.divisions);
    RecordProperty("scored", tally.scored);
    EXPECT_GT(tally.divisions, 600) << "a long run";
    EXPECT_GT(tally.games, 10);
    EXPECT_GT(tally.scored, 0) << "small balls still fall through the gap";
    EXPECT_EQ(tally.escapes, 0);
    EXPECT_EQ(tally.violations, 0) << (errors.lines.empty() ? "" : "first: " + errors.lines.front());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySoak, testing::Values(3u, 11u, 29u));
