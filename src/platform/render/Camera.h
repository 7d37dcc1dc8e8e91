// A camera looking along +z. Orthographic: the view is 2 x orthographicSize world units tall.
// Perspective: the vertical field of view in degrees. Screen space is in pixels with the origin at
// the bottom left; a screen point's z is its distance in front of the camera.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    void ReadFields(const FieldReader& f) override;

    /// The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World units per screen pixel at a distance in front of the camera.
    float WorldUnitsPerPixel(float distance) const;
};
