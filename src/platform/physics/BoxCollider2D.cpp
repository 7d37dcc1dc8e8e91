/*
 * Turns a local size into one Box2D box in the body's frame, using absolute scales so that
 * mirrored objects keep positive extents.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void BoxCollider2D::ReadFields(const FieldReader& f) {
    Collider2D::ReadFields(f);
    f.Read("size", size_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Refresh();
}

Vector2 BoxCollider2D::WorldSize() const {
    const Vector3 scale = transform().lossyScale();
    return {size_.x * std::fabs(scale.x), size_.y * std::fabs(scale.y)};
}

void BoxCollider2D::BuildShapes(const Frame& frame, std::vector<Shape>& out) const {
    const Vector2 half{size_.x * std::fabs(frame.scale.x) * 0.5f, size_.y * std::fabs(frame.scale.y) * 0.5f};
    // Written as a negation so that NaN is left out too. Size 1 at scale 0.008 gives a half extent
    // of 0.004, below 0.005: no shape.
    if (!(half.x >= kMinShapeSize && half.y >= kMinShapeSize)) return;
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = frame.ToBody(offset());
    s.halfSize = half;
    s.angle = frame.angle;
    out.push_back(s);
}
