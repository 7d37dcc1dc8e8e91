// The engine's frames: a long frame time cut into short frames, of which only the last is drawn;
// and the frame count, 64 bits, so that a long run of short frames counts on past 2^31 and what
// waits for a later frame (a routine, a scene load) still sees one come.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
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

/// Notes, each frame, the game's real-time clock in its every-frame step and that a GUI step ran.
struct ClockReader : Component {
    std::vector<float> realtimes;
    int guiSteps = 0;
    void Update() override { realtimes.push_back(Time::realtimeSinceStartup()); }
    void OnGUI() override { ++guiSteps; }
};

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

TEST(FrameSplit, CutsALongFrameTimeIntoTheFewestEqualFramesThatAreShortEnough) {
    struct Case {
        float frameTime;
        int count;
    };
    for (const Case c : {Case{0.0001f, 1}, Case{1.0f / 60, 1}, Case{1.0f / 30, 1}, Case{0.035f, 1},
                         Case{0.036f, 2}, Case{0.05f, 2}, Case{0.07f, 2}, Case{0.0701f, 3}, Case{0.1f, 3}}) {
        const FrameSplit split = Engine::SplitFrame(c.frameTime);
        EXPECT_EQ(split.count, c.count) << c.frameTime;
        EXPECT_FLOAT_EQ(split.each * static_cast<float>(split.count), c.frameTime) << c.frameTime;
    }
    // Across the whole range a window or --dt gives: never a frame too long, never one more than needed.
    for (float frameTime = 0.001f; frameTime <= 0.1f; frameTime += 0.0001f) {
        const FrameSplit split = Engine::SplitFrame(frameTime);
        EXPECT_LE(split.each, Engine::kLongestFrame) << frameTime;
        if (split.count > 1) {
            EXPECT_GT(frameTime / static_cast<float>(split.count - 1), Engine::kLongestFrame) << frameTime;
        }
    }
}

TEST(FrameSplit, DrawsOnlyTheLastFrameAndSpreadsTheRealTimeClockOverTheWait) {
    Engine engine;
    int rendered = 0;
    engine.SetStage(FrameStage::Render, [&rendered](float) { ++rendered; });
    ClockReader* reader = GameObject::Create("Reader")->AddComponent<ClockReader>();
    engine.Tick(kFrame);  // its first frame
    std::this_thread::sleep_for(std::chrono::milliseconds(30));

    const FrameSplit split = Engine::SplitFrame(0.1f);
    ASSERT_EQ(split.count, 3);
    const double taken = engine.realtimeSinceStartup();
    for (int part = 0; part < split.count; ++part) engine.Tick(split.each, {part, split.count});
    EXPECT_EQ(rendered, 2) << "the first frame and the last of the three";
    EXPECT_EQ(reader->guiSteps, 2);
    EXPECT_EQ(engine.frameCount(), 4);
    EXPECT_NEAR(engine.time(), kFrame + 0.1, 1e-6);

    // As the frame-rate overlay sees them: three frames evenly over the 30 ms (or more) since the
    // first, the last when its frame time was taken.
    ASSERT_EQ(reader->realtimes.size(), 4u);
    const std::vector<float>& r = reader->realtimes;
    const float third = (r[3] - r[0]) / 3;
    EXPECT_GE(third, 0.01f);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(r[i] - r[i - 1], third, 1e-5) << i;
    EXPECT_NEAR(r[3], taken, 0.005);
}
