/*
 * Turns a local radius into one Box2D circle, which stays round under uneven scale by taking the
 * larger axis.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void CircleCollider2D::ReadFields(const FieldReader& f) {
    Collider2D::ReadFields(f);
    f.Read("radius", radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Refresh();
}

float CircleCollider2D::WorldRadius() const {
    const Vector3 scale = transform().lossyScale();
    return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void CircleCollider2D::BuildShapes(const Frame& frame, std::vector<Shape>& out) const {
    const float radius = radius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    // The negated test also drops NaN. Radius 0.5 at scale (2, -3) gives 1.5 and passes.
    if (!(radius >= kMinShapeSize)) return;
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.center = frame.ToBody(offset());
    s.radius = radius;
    out.push_back(s);
}
