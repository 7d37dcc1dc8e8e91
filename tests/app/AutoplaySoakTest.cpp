// Long games of the autoplay bot on the shipped board with real physics, with the invariant checker
// watching every frame. Over thousands of divisions and dozens of restarts no ball may leave
// through a wall or the floor, only the two kinds small enough for the gap may score, and the pool
// of parked balls holds no dead entries; also when the bot uses the power-ups.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameRegistry.h"
#include "app/InvariantChecker.h"
#include "framework/GameSession.h"
#include "gameplay/GameData.h"
#include "gameplay/GameEnums.h"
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
    int powerUpsUsed = 0;  // armed power-ups that were used up on the board
};

struct SoakRun {
    uint32_t seed;
    bool powerUps;
};

void PrintTo(const SoakRun& run, std::ostream* out) {
    *out << "seed " << run.seed << (run.powerUps ? " with power-ups" : "");
}

class AutoplaySoak : public ::testing::TestWithParam<SoakRun> {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        RunEvents::SetRecording(true);
        RegisterGameComponents();
    }
    void TearDown() override {
        RunEvents::SetRecording(false);
        Debug::SetConsoleOutput(true);
    }

    Tally Play(SoakRun run) {
        Engine engine;        // the shipped assets
        GameSession session;  // after the engine, gone before it
        EXPECT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        AutoplayBot bot(run.seed, AutoplayStyle::Random, run.powerUps);
        InvariantChecker checker;
        Tally tally;
        int score = 0;
        OperateType armed = OperateType::None;
        while (engine.time() < kSeconds) {
            bot.BeforeFrame(engine, engine.time() + kFrame);
            engine.Tick(kFrame);
            checker.AfterFrame(engine);
            for (const RunEvent& e : RunEvents::Take())
                if (e.kind == "sound" && e.fields.value("name", "") == "divide") ++tally.divisions;
            if (GameData::curGetScore() > score) tally.scored += GameData::curGetScore() - score;
            score = GameData::curGetScore();
            // Used up on the board, not cleared by a new game.
            if (armed != OperateType::None && GameData::curOperateType() == OperateType::None &&
                !GameData::gameIsOver())
                ++tally.powerUpsUsed;
            armed = GameData::curOperateType();
        }
        tally.games = bot.restarts();
        tally.violations = checker.violations();
        tally.escapes = checker.escapes();
        return tally;
    }

    MemoryKeyValueStore store;
    ServiceInstall<KeyValueStore> storeInstalled{&store};
    HeadlessDevice device;
    // The start-up flow asks for the network before it lets the bot in.
    ServiceInstall<DeviceServices> deviceInstalled{&device};
};
}  // namespace

TEST_P(AutoplaySoak, NoBallLeavesThroughAWallOrTheFloorAndOnlyTheSmallKindsScore) {
    ErrorLog errors;
    const Tally tally = Play(GetParam());
    RecordProperty("divisions", tally.divisions);
    RecordProperty("scored", tally.scored);
    RecordProperty("powerUpsUsed", tally.powerUpsUsed);
    EXPECT_GT(tally.divisions, 600) << "a long run";
    EXPECT_GT(tally.games, 10);
    EXPECT_GT(tally.scored, 0) << "small balls still fall through the gap";
    if (GetParam().powerUps) {
        EXPECT_GT(tally.powerUpsUsed, 20);
    }
    EXPECT_EQ(tally.escapes, 0);
    EXPECT_EQ(tally.violations, 0) << (errors.lines.empty() ? "" : "first: " + errors.lines.front());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySoak,
                         testing::Values(SoakRun{3, false}, SoakRun{11, false}, SoakRun{29, false}, SoakRun{7, true}),
                         [](const testing::TestParamInfo<SoakRun>& info) {
                             return std::to_string(info.param.seed) + (info.param.powerUps ? "WithPowerUps" : "");
                         });
