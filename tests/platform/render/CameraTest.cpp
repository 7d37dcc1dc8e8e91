/*
 * Checks how a camera turns screen pixels into world points and back under both projections, and
 * which camera Camera::main() picks. Each check builds an Engine first and then its cameras, so
 * one check's cameras do not carry into the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace {
Camera* MakeCamera(bool orthographic, Vector3 at) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetLocalPosition(at);
    Camera* camera = go->AddComponent<Camera>();
    camera->orthographic = orthographic;
    return camera;
}
}  // namespace

TEST(Camera, MapsScreenPixelsToThePlaneInFrontAndBack) {
    // 750 x 1334 screen. Orthographic size 5: 10 units tall. Perspective 60 degrees at 10 units:
    // 2 * 10 * tan(30 deg) = 11.547 units tall.
    struct Case {
        bool orthographic;
        Vector3 screen;
        Vector3 world;
    };
    const float halfPerspective = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    // The camera stands at y 1, z -10, so depth 10 lands on z 0 and the screen centre on y 1.
    // Screen y grows upwards: the orthographic top, pixel 1334, is 1 + 5 = 6.
    for (const Case& c : {Case{true, {375, 667, 10}, {0, 1, 0}}, Case{true, {375, 1334, 10}, {0, 6, 0}},
                          Case{true, {0, 667, 10}, {-5.0f * 750 / 1334, 1, 0}},
                          Case{false, {375, 667, 10}, {0, 1, 0}},
                          Case{false, {375, 0, 10}, {0, 1 - halfPerspective, 0}},
                          Case{false, {750, 667, 10}, {halfPerspective * 750 / 1334, 1, 0}}}) {
        Engine engine;
        Camera* camera = MakeCamera(c.orthographic, {0, 1, -10});
        ASSERT_EQ(Camera::main(), camera);
        const Vector3 world = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.orthographic;
        EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.orthographic;
        EXPECT_NEAR(world.z, c.world.z, 1e-4) << c.orthographic;
        const Vector3 back = camera->WorldToScreenPoint(world);
        // This tolerance is in pixels: at 1334 / 10 = 133.4 pixels per unit, 1e-4 units is already
        // about 0.013 pixels.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Engine engine;
    GameObject* other = GameObject::Create("Other");
    // Enabled but untagged, so it must not count as main.
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera(false, {});
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
