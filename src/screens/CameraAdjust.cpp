/*
 * Rescales the camera's current size or field of view in Start, by the ratio between the design
 * screen and the real one. The result is written back over the input, so a second run would scale
 * an already adjusted value.
 */
#include "screens/CameraAdjust.h"

#include <cmath>

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

void CameraAdjust::ReadFields(const FieldReader& f) {
    f.Read("curScreenWidth", curScreenWidth);
    f.Read("curScreenHeight", curScreenHeight);
    f.Read("cameraType", cameraType);
}

void CameraAdjust::Start() {
    switch (cameraType) {
        case CameraType::Orthographic:
            OrthographicCameraAdjust();
            break;
        case CameraType::Perspective:
            PerspectiveCameraAdjust();
            break;
    }
}

void CameraAdjust::OrthographicCameraAdjust() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) return;
    const float W = static_cast<float>(curScreenWidth), H = static_cast<float>(curScreenHeight);
    const float Ws = static_cast<float>(Screen::width()), Hs = static_cast<float>(Screen::height());
    // Size times aspect ratio is half the visible width, and this holds it constant. With size 5,
    // a 750 x 1334 design and a 750 x 1624 screen, the new size is about 6.09.
    camera->orthographicSize = ((camera->orthographicSize * W) / H) * Hs / Ws;
}

void CameraAdjust::PerspectiveCameraAdjust() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) return;
    const float W = static_cast<float>(curScreenWidth), H = static_cast<float>(curScreenHeight);
    const float Ws = static_cast<float>(Screen::width()), Hs = static_cast<float>(Screen::height());
    // std::nearbyint rounds halfway cases to even in the default rounding mode.
    const float h = Hs / Ws > H / W ? std::nearbyint((W / Ws) * Hs) : H;
    // On a 750 x 1624 screen h is 1624, so a field of view of 60 becomes about 73; on a wider
    // screen h equals H and the factor is 1.
    camera->fieldOfView = (h / H) * camera->fieldOfView;
}
