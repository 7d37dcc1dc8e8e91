/*
 * Steps ScaleAnim one engine frame at a time and checks the scale it leaves on the object at
 * chosen frames. No target is passed to the component: it is the scale the object already has, so
 * each test sets that before adding it. Grown values are compared within a tolerance, snapped and
 * untouched ones exactly.
 */
#include "gameplay/ScaleAnim.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Repeated additions of 0.03 gather rounding error, so each axis gets a tolerance of 1e-5, far
// below one step.
void ExpectScale(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
}  // namespace

TEST(ScaleAnim, GrowsFromPointFourByAFixedStepPerFrameAndSnapsToItsScale) {
    struct Case {
        float target;
        int growthFrames;  // frames whose step leaves x past or at the target, the first included
    };
    // 0.7: x passes 0.7 on the 11th step (0.73) and is snapped on the 12th frame. 0.8: 14 steps
    // (0.82). A target below 0.4 is snapped to in the first frame; exactly 0.4 stays at z 0.
    for (const Case c : {Case{0.7f, 11}, Case{0.8f, 14}}) {
        SCOPED_TRACE(c.target);
        Engine engine;
        GameObject* ball = GameObject::Create("Ball_4");
        ball->transform().SetLocalScale({c.target, c.target, 1});
        ball->AddComponent<ScaleAnim>();
        engine.Tick(kFrame);
        ExpectScale(ball->transform().localScale(), {0.43f, 0.43f, 0.03f});
        // The tick above was step 1, so a target of 0.7 takes ten more here: 0.4 + 11 * 0.03 =
        // 0.73 in x and y, and 0.33 in z.
        for (int step = 2; step <= c.growthFrames; ++step) engine.Tick(kFrame);
        const float grown = 0.4f + 0.03f * static_cast<float>(c.growthFrames);
        ExpectScale(ball->transform().localScale(), {grown, grown, 0.03f * static_cast<float>(c.growthFrames)});
        EXPECT_GT(ball->transform().localScale().x, c.target);
        // The snap sets z as well: for the target 0.7 it jumps from 0.33 to 1 instead of growing
        // there.
        engine.Tick(kFrame);
        EXPECT_EQ(ball->transform().localScale(), (Vector3{c.target, c.target, 1}));
        engine.Tick(kFrame);
        EXPECT_EQ(ball->transform().localScale(), (Vector3{c.target, c.target, 1})) << "then left alone";
    }
}

TEST(ScaleAnim, ATargetBelowTheStartIsShownAtOnceAndOneOfPointFourStaysFlat) {
    Engine engine;
    GameObject* small = GameObject::Create("Ball_6");
    small->transform().SetLocalScale({0.3f, 0.3f, 1});
    small->AddComponent<ScaleAnim>();
    GameObject* level = GameObject::Create("Level");
    level->transform().SetLocalScale({0.4f, 0.4f, 1});
    level->AddComponent<ScaleAnim>();
    engine.Tick(kFrame);
    EXPECT_EQ(small->transform().localScale(), (Vector3{0.3f, 0.3f, 1}));
    EXPECT_EQ(level->transform().localScale(), (Vector3{0.4f, 0.4f, 0}));
    // A second frame shows that the flat scale lasts: no growth and no snap, which would set z to
    // 1, comes later.
    engine.Tick(kFrame);
    EXPECT_EQ(level->transform().localScale(), (Vector3{0.4f, 0.4f, 0}));
}

TEST(ScaleAnim, DeactivationRemovesItAndTheReachedScaleStays) {
    Engine engine;
    GameObject* ball = GameObject::Create("Ball_4");
    ball->transform().SetLocalScale({0.7f, 0.7f, 1});
    ball->AddComponent<ScaleAnim>();
    // Three steps reach 0.49, short of 0.7. Had the component outlived the deactivation, the three
    // ticks after reactivation would carry the scale on to 0.58.
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    const Vector3 reached = ball->transform().localScale();
    ball->SetActive(false);
    EXPECT_EQ(ball->GetComponent<ScaleAnim>(), nullptr);
    ball->SetActive(true);
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    EXPECT_EQ(ball->transform().localScale(), reached);
}
