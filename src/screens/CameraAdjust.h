// Fits the camera on its object to the screen's shape once, on its first frame: an orthographic
// camera keeps the design's visible width, a perspective one widens its field of view on screens
// taller than the design (and never narrows it).
#pragma once

#include "platform/core/Component.h"

class CameraAdjust : public Component {
public:
    enum class CameraType : int { Orthographic = 0, Perspective = 1 };

    /// The design screen, W x H.
    int curScreenWidth = 750;
    int curScreenHeight = 1334;
    CameraType cameraType = CameraType::Perspective;

    void ReadFields(const FieldReader& f) override;
    void Start() override;

private:
    /// Orthographic size S' = ((S * W) / H) * Hs / Ws.
    void OrthographicCameraAdjust();
    /// Field of view F' = (h / H) * F, h = round-half-even((W / Ws) * Hs) on a taller screen, else H.
    void PerspectiveCameraAdjust();
};
