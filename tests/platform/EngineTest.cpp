// The engine's frame count: 64 bits, so that a long run of short frames counts on past 2^31 and
// what waits for a later frame (a routine, a scene load) still sees one come.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RecorderComponent.h"
#include "platform/core/Time.h"
#include "support/TestAssets.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kPastInt = int64_t{1} << 31;

struct Host : Component {};

Routine NoteEachFrame(std::vector<int64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(Time::frameCount());
        co_await NextFrame{};
    }
}
}  // namespace

TEST(FrameCount, CountsOnPastTwoToTheThirtyFirstForRoutinesAndSceneLoads) {
    ComponentRegistry::Register<Recorder>("Recorder");
    EngineOptions options = TestAssetsOptions();
    options.framesPlayed = kPastInt - 2;
    Engine engine(options);
    ASSERT_TRUE(engine.scenes().LoadScene("First"));
    std::vector<int64_t> frames;
    GameObject* host = GameObject::Create("Host");
    DontDestroyOnLoad(host);
    host->AddComponent<Host>()->StartCoroutine(NoteEachFrame(frames, 4));

    engine.Tick(kFrame);
    auto load = SceneManager::LoadAsync("Second");  // asked for in frame 2^31 - 1
    ASSERT_TRUE(load);
    engine.Tick(kFrame);
    EXPECT_TRUE(load->isDone()) << "the load completes in the next frame, 2^31";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    engine.Tick(kFrame);

    EXPECT_EQ(engine.frameCount(), kPastInt + 1);
    EXPECT_EQ(Time::frameCount(), kPastInt + 1);
    EXPECT_EQ(frames, (std::vector<int64_t>{kPastInt - 2, kPastInt - 1, kPastInt, kPastInt + 1}))
        << "a routine waiting for the next frame resumes in every one";
}
