// The small UI effects: a panel's pop-in, the blink, the press tint, the frame-rate overlay and
// the test components' cube.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/DebugLabel.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/ButtonClickEvents.h"
#include "screens/CubeTest.h"
#include "screens/FPSCounter.h"
#include "screens/MyTest.h"
#include "screens/ScaleUIPanelAnim.h"
#include "screens/SpriteColorAnim.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class UIEffects : public ::testing::Test {
protected:
    // Stops on the tick nearest to the time asked. The half frame of slack keeps rounding in the
    // summed frame times from adding a tick; a time already past runs none.
    void RunTo(double time) {
        while (engine.time() + kFrame * 0.5 < time) engine.Tick(kFrame);
    }
    float ScaleOf(const GameObject* o) const { return o->transform().localScale().x; }

    Engine engine;
};
}  // namespace

TEST_F(UIEffects, APanelPopsInFromPointSevenToOnePointTwoAndSettlesAtOne) {
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<ScaleUIPanelAnim>();
    // The object is active from the start, so adding the component is enough to set the first
    // scale; no tick has run yet.
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.7f);
    RunTo(0.35);
    EXPECT_GT(ScaleOf(panel), 0.7f);
    EXPECT_LT(ScaleOf(panel), 1.2f);
    // The rise ends at 0.7 s, tick 42, and the way back to 1.0 takes the 0.3 s after it, up to
    // tick 60.
    RunTo(0.7);
    EXPECT_NEAR(ScaleOf(panel), 1.2f, 1e-4f);
    RunTo(1.0);
    EXPECT_NEAR(ScaleOf(panel), 1.0f, 1e-4f);

    // Closed in the middle of a pop-in and opened again: it starts over from 0.7.
    panel->SetActive(false);
    panel->SetActive(true);
    // 0.35 s after the reopening at 1.0 s, which is halfway up the rise.
    RunTo(1.35);
    panel->SetActive(false);
    // Closing puts the scale back by itself, before the panel is opened again.
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.7f);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.7f);
    // Times now count from the second opening, at about 1.35 s. Had the interrupted pop-in gone
    // on, it would have settled at 1.0 by 2.0 s and would miss the 1.2 due at 2.05 s.
    const double reopened = engine.time();
    RunTo(reopened + 0.7);
    EXPECT_NEAR(ScaleOf(panel), 1.2f, 1e-4f);
    RunTo(reopened + 1.0);
    EXPECT_NEAR(ScaleOf(panel), 1.0f, 1e-4f);
}

TEST_F(UIEffects, TheBlinkTogglesTheAlphaAndLeavesItOpaqueWhenStopped) {
    for (int selfType : {0, 1}) {
        SCOPED_TRACE(selfType);
        GameObject* object = GameObject::Create("Blinking");
        object->SetActive(false);
        // Points into whichever component this selfType drives, so the checks below need no
        // branch.
        Color* color = selfType == 0 ? &object->AddComponent<SpriteRenderer>()->color
                                     : &object->AddComponent<Image>()->color;
        // Neither of the blink's own values, so both the 0 and the 1 seen later must have been
        // written by it.
        color->a = 0.5f;
        auto* blink = object->AddComponent<SpriteColorAnim>();
        blink->selfType = selfType;
        blink->durationTime = 0.3f;
        const double start = engine.time();
        object->SetActive(true);
        engine.Tick(kFrame);  // the first toggle comes at once
        EXPECT_FLOAT_EQ(color->a, 0.0f);
        // One frame past the due time, as a toggle shows on the first tick at or after it.
        RunTo(start + 0.3 + kFrame);
        EXPECT_FLOAT_EQ(color->a, 1.0f);
        RunTo(start + 0.6 + kFrame);
        EXPECT_FLOAT_EQ(color->a, 0.0f);
        // Stopped while transparent, so the 1 that follows comes from the stop and not from a
        // toggle.
        object->SetActive(false);
        EXPECT_FLOAT_EQ(color->a, 1.0f);
        // Both colours leave the alpha at its default, so the comparison covers red, green and
        // blue alone.
        EXPECT_EQ((Color{color->r, color->g, color->b}), (Color{1, 1, 1})) << "only the alpha changes";
    }
}

TEST_F(UIEffects, APressTintsTheButtonIconAndTheReleaseRestoresIt) {
    std::vector<std::string> lines;
    const int listener = Debug::AddListener([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Btn", canvas);
    Image* icon = button->AddComponent<Image>();
    button->AddComponent<Button>();
    auto* tint = button->AddComponent<ButtonClickEvents>();
    tint->btnIcon = icon;
    tint->downColor = {0.5f, 0.5f, 0.5f, 1};
    tint->upColor = {1, 1, 1, 1};

    // The point has to lie on the button, which is left at its default place.
    engine.input().QueuePointerDown({375, 667});
    engine.Tick(kFrame);
    EXPECT_EQ(icon->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    engine.input().QueuePointerUp();
    engine.Tick(kFrame);
    EXPECT_EQ(icon->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(lines, (std::vector<std::string>{"按下", "抬起"}));
    // The listener refers to lines, a local of this test, and must be gone before the test
    // returns.
    Debug::RemoveListener(listener);
}

TEST_F(UIEffects, TheFrameRateOverlayAsksForThirtyFramesAndShowsTheMeanRateOfEachSecond) {
    float now = 0;
    GameObject* object = GameObject::Create("FPSCounter");
    auto* counter = object->AddComponent<FPSCounter>();
    // The rate is measured on this clock and not on the engine's, so a tick takes no time until
    // now is moved.
    counter->UseClock([&now] { return now; });
    // Empties the list, so that the count below covers this one tick.
    DebugLabel::TakeFrameLabels();
    engine.Tick(kFrame);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    std::vector<DebugLabelEntry> labels = DebugLabel::TakeFrameLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "FPS:15.00") << "the rate it starts with, until a second has been measured";
    EXPECT_EQ(labels[0].position.x, 40) << "inset from the left edge";
    // 667 - 550 = 117.
    EXPECT_EQ(labels[0].position.y, 1334 / 2 - 550);
    EXPECT_EQ(labels[0].fontSize, 40);

    // Half a second at 32 frames a second, then half a second at 16: the mean of the 24 rates,
    // with the first frame (drawn the moment it started, so no time passed) counted at no rate.
    const auto drawFrames = [&](int count, float each) {
        for (int i = 0; i < count; ++i) {
            now += each;
            engine.Tick(kFrame);
        }
    };
    // Steps of 1/32 and 1/16 add up exactly in a float: 0.5 + 0.4375 = 0.9375 s falls short of a
    // second, and one more frame reaches exactly 1.
    drawFrames(16, 1.0f / 32);
    drawFrames(7, 1.0f / 16);
    EXPECT_EQ(counter->Label(), "FPS:15.00") << "a second has not passed yet";
    drawFrames(1, 1.0f / 16);
    EXPECT_EQ(counter->Label(), "FPS:25.60") << "(16 * 32 + 8 * 16) / 25";
    drawFrames(32, 1.0f / 32);
    EXPECT_EQ(counter->Label(), "FPS:32.00") << "the next second is measured afresh";
    DebugLabel::TakeFrameLabels();
}

TEST_F(UIEffects, TheFrameRateOverlayCountsTheFramesThatAreDrawn) {
    // Each frame time of 0.1 s, eight a second, is played as three frames of which only the last
    // is drawn: the overlay shows 8, not the 24 frames played.
    float now = 0;
    auto* counter = GameObject::Create("FPSCounter")->AddComponent<FPSCounter>();
    counter->UseClock([&now] { return now; });
    // Seventeen frame times span two measured seconds. The first includes the opening frame at no
    // rate, 8 * 8 / 9 = 7.11; the second holds eight frames at 8 and gives 8.00.
    for (int frameTime = 0; frameTime <= 16; ++frameTime) {
        for (int part = 0; part < 3; ++part) engine.Tick(0.1f / 3, FramePart{part, 3});
        now += 1.0f / 8;
    }
    EXPECT_EQ(counter->Label(), "FPS:8.00");
    DebugLabel::TakeFrameLabels();
}

TEST_F(UIEffects, TheCubeShowsAndBlinksOnZAndHidesOnX) {
    GameObject* cube = GameObject::Create("Cube");
    SpriteRenderer* sprite = cube->AddComponent<SpriteRenderer>();
    cube->SetActive(false);
    GameObject* tester = GameObject::Create("CubeTest");
    // The tester sits on an object of its own, so it goes on reading keys while the cube is
    // switched off.
    tester->AddComponent<CubeTest>()->cubeObj = cube;
    engine.Tick(kFrame);

    engine.input().QueueKeyDown(KeyCode::Z);
    engine.Tick(kFrame);
    EXPECT_TRUE(cube->activeSelf());
    // Not added by this test: the key press puts it on the cube.
    EXPECT_NE(cube->GetComponent<MyTest>(), nullptr);
    engine.Tick(kFrame);  // its first frame: the first blink
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    // One blink interval after the first toggle.
    RunTo(engine.time() + 0.3);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);

    engine.input().QueueKeyDown(KeyCode::X);
    engine.Tick(kFrame);
    EXPECT_FALSE(cube->activeSelf());
}
