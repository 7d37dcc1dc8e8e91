// Long games of the autoplay bot on the shipped board with real physics, watched frame by frame:
// how every ball that leaves play leaves it. Over thousands of divisions and dozens of restarts no
// ball may leave through a wall or the floor, only the two kinds small enough for the gap may
// score, and the pool of parked balls holds no dead entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameRegistry.h"
#include "framework/FreshGameStatics.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunEvents.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSeconds = 1500;

/// How balls left play in a run, and what it did.
struct Tally {
    int divisions = 0;
    int games = 0;  // restarts from the game-over card
    std::map<int, int> holeByKind;  // kind -> balls the hole parked
    int removed = 0;                // balls parked outside the box: through a wall or the floor
    std::string firstRemoved;
    size_t deadEntries = 0;  // the most entries of the pool of parked balls left dead after a frame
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

    /// A ball that was in play at the end of the previous frame and is parked now: the hole parks
    /// it at the holder's origin, everything else where it was.
    void Classify(const GameObject& ball, Tally& tally) {
        const Vector3 local = ball.transform().localPosition();
        const Vector3 world = ball.transform().position();
        if (local == Vector3::zero()) {
            ++tally.holeByKind[BallKind::FromName(ball.name()).value_or(0)];
        } else if (std::fabs(world.x) > 3.0f || world.y < -5.85f) {
            // Beyond a wall's inner face, or below the top of the hole's trigger.
            if (tally.removed++ == 0)
                tally.firstRemoved =
                    ball.name() + " at " + std::to_string(world.x) + ", " + std::to_string(world.y);
        }
    }

    Tally Play(uint32_t seed) {
        Engine engine;  // the shipped assets
        EXPECT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        AutoplayBot bot(seed, AutoplayStyle::Random);
        Tally tally;
        std::map<int, bool> inPlay;  // instance id -> in play at the end of the previous frame
        while (engine.time() < kSeconds) {
            bot.BeforeFrame(engine, engine.time() + kFrame);
            engine.Tick(kFrame);
            for (const RunEvent& e : RunEvents::Take())
                if (e.kind == "sound" && e.fields.value("name", "") == "divide") ++tally.divisions;
            GameObject* hide = GameObject::Find("HideBallHolder");
            for (GameObject* o : engine.AllObjects()) {
                if (o->name().rfind("Ball_", 0) != 0) continue;
                const bool parked = !o->activeSelf() && o->transform().parent() == hide;
                bool& was = inPlay[o->GetInstanceID()];
                if (was && parked) Classify(*o, tally);
                was = o->activeInHierarchy();
            }
            size_t dead = 0;
            for (const auto& [name, balls] : GameData::allHideBalls)
                dead += static_cast<size_t>(std::count(balls.begin(), balls.end(), nullptr));
            tally.deadEntries = std::max(tally.deadEntries, dead);
        }
        tally.games = bot.restarts();
        return tally;
    }

    MemoryKeyValueStore store;
    HeadlessDevice device;
};
}  // namespace

TEST_P(AutoplaySoak, NoBallLeavesThroughAWallOrTheFloorAndOnlyTheSmallKindsScore) {
    const Tally tally = Play(GetParam());
    RecordProperty("divisions", tally.divisions);
    EXPECT_GT(tally.divisions, 600) << "a long run";
    EXPECT_GT(tally.games, 10);
    EXPECT_EQ(tally.removed, 0) << "first: " << tally.firstRemoved;
    EXPECT_EQ(tally.deadEntries, 0u) << "restarts leave no dead handles in the pool";
    int scored = 0;
    for (const auto& [kind, count] : tally.holeByKind) {
        scored += count;
        EXPECT_TRUE(kind == 5 || kind == 6 || count == 0) << count << " of kind " << kind << " in the hole";
    }
    RecordProperty("scored", scored);
    EXPECT_GT(scored, 0) << "small balls still fall through the gap";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySoak, testing::Values(3u, 11u, 29u));
