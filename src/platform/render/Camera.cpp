/*
 * Finds the main camera and converts between screen pixels and world units. Both conversions take
 * their scale from WorldUnitsPerPixel at the point's depth and measure from the screen centre,
 * where the camera's own x and y land. They therefore undo each other, up to rounding, while that
 * scale is not zero and the screen size is unchanged.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/assets/FieldReader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

void Camera::ReadFields(const FieldReader& f) {
    f.Read("orthographic", orthographic);
    f.Read("orthographicSize", orthographicSize);
    f.Read("fieldOfView", fieldOfView);
    f.Read("backgroundColor", backgroundColor);
}

namespace {
// Depth first: an object is tried before its children and its subtree before the next sibling. An
// inactive object hides its whole subtree.
Camera* FindMain(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        if (!o->activeSelf()) continue;
        if (o->CompareTag("MainCamera"))
            if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
        if (Camera* c = FindMain(o->transform().children())) return c;
    }
    return nullptr;
}
}  // namespace

Camera* Camera::main() { return FindMain(World::Current().roots()); }

float Camera::WorldUnitsPerPixel(float distance) const {
    // An orthographicSize of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01 units per pixel
    // at any distance.
    const float viewHeight =
        orthographic ? 2.0f * orthographicSize : 2.0f * distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return viewHeight / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float perPixel = WorldUnitsPerPixel(screen.z);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {eye.x + (screen.x - w * 0.5f) * perPixel, eye.y + (screen.y - h * 0.5f) * perPixel, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float distance = world.z - eye.z;
    const float perPixel = WorldUnitsPerPixel(distance);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // In perspective a point at the camera's own depth gives a zero scale; the centre is returned
    // instead of dividing by it.
    if (perPixel == 0) return {w * 0.5f, h * 0.5f, distance};
    return {w * 0.5f + (world.x - eye.x) / perPixel, h * 0.5f + (world.y - eye.y) / perPixel, distance};
}
