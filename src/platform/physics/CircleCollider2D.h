// A circle collider: radius in local units, scaled by the larger of the object's world scale
// components (|x|, |y|).
#pragma once

#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
public:
    /// Fields: "radius", plus the collider's "isTrigger" and "offset".
    void ReadFields(const FieldReader& f) override;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// The radius in world units, from the object's current scale.
    float WorldRadius() const;

protected:
    void BuildShapes(const Frame& frame, std::vector<Shape>& out) const override;

private:
    float radius_ = 0.5f;
};
