/*
 * Checks delayed call-backs that run as scheduler routines on one shared "WaitTimeManager" object.
 * WaitTime starts a wait and returns a handle, engine ticks move time on, and the call-back runs
 * in the tick that reaches the delay. The host object and its waits outlive scene loads; switching
 * the host off ends them. Steps of 0.5 s are exact in binary, so ten of them make exactly 5 s.
 */
#include "framework/WaitTimeManagerTest.h"

#include <gtest/gtest.h>

#include "framework/GameSession.h"
#include "framework/WaitTimeManager.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "support/TestAssets.h"

namespace {
class WaitTimeCalls : public ::testing::Test {
protected:
    /// Advances game time in steps of 0.5 s.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine.Tick(0.5f);
    }
    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
};
}  // namespace

TEST_F(WaitTimeCalls, CallbackRunsOnceAfterTheDelayAcrossASceneLoad) {
    int calls = 0;
    WaitTimeManager::WaitTime(5.0f, [&] { ++calls; });
    GameObject* host = GameObject::Find("WaitTimeManager");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->transform().parent(), nullptr);
    Run(2);
    ASSERT_TRUE(engine.scenes().LoadScene("EmptyBoard"));
    // Two steps before the load and seven after it make 4.5 s, so the wait must keep its progress
    // across the load.
    Run(7);
    EXPECT_EQ(calls, 0) << "4.5 s";
    Run(1);
    EXPECT_EQ(calls, 1) << "5 s";
    // Six more seconds exceed the delay, so a wait that started over would show as a second call.
    Run(12);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameObject::Find("WaitTimeManager"), host) << "one host for every call";
}

TEST_F(WaitTimeCalls, NoCallbackJustWaits) {
    const RoutineHandle handle = WaitTimeManager::WaitTime(1.0f, nullptr);
    EXPECT_TRUE(handle);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 1);
    Run(2);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0);
}

TEST_F(WaitTimeCalls, CancelWaitStopsTheCallbackAndClearsTheHandle) {
    int cancelled = 0, kept = 0;
    RoutineHandle handle = WaitTimeManager::WaitTime(5.0f, [&] { ++cancelled; });
    WaitTimeManager::WaitTime(5.0f, [&] { ++kept; });
    Run(4);
    WaitTimeManager::CancelWait(handle);
    EXPECT_FALSE(handle);
    WaitTimeManager::CancelWait(handle);  // a second cancel on the same variable does nothing
    EXPECT_FALSE(handle);
    // The total is now 7 s, past the 5 s at which the cancelled wait would have run.
    Run(10);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(kept, 1) << "other waits are not touched";
}

TEST_F(WaitTimeCalls, DeactivatingTheHostStopsEveryWait) {
    int calls = 0;
    WaitTimeManager::WaitTime(1.0f, [&] { ++calls; });
    WaitTimeManager::WaitTime(2.0f, [&] { ++calls; });
    GameObject::Find("WaitTimeManager")->SetActive(false);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0);
    Run(6);
    EXPECT_EQ(calls, 0);
}

TEST_F(WaitTimeCalls, DemonstrationComponentLogsFiveSecondsAfterItsFirstFrame) {
    std::vector<std::pair<double, std::string>> lines;
    const int listener = Debug::AddListener([&](LogLevel, const std::string& line) {
        if (line == "等待5秒后回调") lines.emplace_back(engine.time(), line);
    });
    GameObject::Create("Demo")->AddComponent<WaitTimeManagerTest>();
    Run(1);  // first frame at 0.5 s
    // The wait begins in the first frame, at 0.5 s, and so ends at 5.5 s: ten steps reach 5.0 s
    // and log nothing, the eleventh logs the line.
    Run(9);
    EXPECT_TRUE(lines.empty()) << "5.0 s";
    Run(1);
    Debug::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].first, 5.5, 1e-6);
}
