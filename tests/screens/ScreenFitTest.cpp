// Screen fitting: the camera fitted to the screen's shape at the example sizes, and an object
// shifted by how far the orthographic size moved from its base.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "screens/CameraAdjust.h"
#include "screens/GetObjNewPosition.h"

namespace {
struct Fit {
    int width, height;
    CameraAdjust::CameraType type;
    float before, after;  // orthographic size or field of view
};

/// The camera's size (orthographic) or field of view (perspective) after its first frame.
float Fitted(const Fit& c) {
    EngineOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    Engine engine(options);
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    Camera* camera = object->AddComponent<Camera>();
    const bool orthographic = c.type == CameraAdjust::CameraType::Orthographic;
    camera->orthographic = orthographic;
    (orthographic ? camera->orthographicSize : camera->fieldOfView) = c.before;
    object->AddComponent<CameraAdjust>()->cameraType = c.type;
    engine.Tick(1.0f / 60);
    return orthographic ? camera->orthographicSize : camera->fieldOfView;
}
}  // namespace

TEST(CameraAdjust, FitsTheCameraToTheScreenShapeOnce) {
    using T = CameraAdjust::CameraType;
    for (const Fit& c : {
             Fit{750, 1334, T::Orthographic, 5, 5},
             Fit{1080, 2340, T::Orthographic, 5, 6.0907f},  // taller: more of the board's height
             Fit{1536, 2048, T::Orthographic, 5, 3.7481f},  // wider: the width is kept
             Fit{1080, 1920, T::Orthographic, 5, 4.9975f},  // just under the design's shape
             Fit{750, 1334, T::Perspective, 60, 60},
             Fit{1080, 2340, T::Perspective, 60, 73.0885f},  // h = 1625
             Fit{720, 1600, T::Perspective, 60, 74.9775f},   // h = 1667 (1666.67 rounded)
             Fit{1080, 1920, T::Perspective, 60, 60},        // not taller: never narrowed
             Fit{1536, 2048, T::Perspective, 60, 60},
             Fit{1080, 2340, static_cast<T>(5), 60, 60},  // an unknown kind touches nothing
         }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " type " +
                     std::to_string(static_cast<int>(c.type)));
        EXPECT_NEAR(Fitted(c), c.after, 1e-3f);
    }
}

TEST(GetObjNewPosition, ShiftsTheObjectByTheChangeOfTheOrthographicSize) {
    struct Case {
        float size;
        int moveDir;
        float y;
    };
    for (const Case& c : {Case{6, -1, -3}, Case{6, 1, -5}, Case{5, 1, -4}, Case{4, 2, -2}}) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.moveDir));
        Engine engine;
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        Camera* view = camera->AddComponent<Camera>();
        view->orthographic = true;
        view->orthographicSize = c.size;
        GameObject* object = GameObject::Create("Marked");
        object->transform().SetLocalPosition({1.5f, 9, 2});
        auto* shift = object->AddComponent<GetObjNewPosition>();
        shift->basePosY = -4;
        shift->moveDir = c.moveDir;
        shift->cameraBaseSize = 5;
        engine.Tick(1.0f / 60);
        EXPECT_EQ(object->transform().localPosition(), (Vector3{1.5f, c.y, 2}));
    }
}
