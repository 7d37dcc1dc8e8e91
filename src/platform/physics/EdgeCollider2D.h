// An edge collider: a chain of two-sided segments through points in local units (walls, floors,
// funnels). It has no area, so it gives a body no mass and is never hit by a tap.
#pragma once

#include "platform/physics/Collider2D.h"

class EdgeCollider2D : public Collider2D {
public:
    /// Fields: "points" as a flat list of coordinates [x0, y0, x1, y1, ...], plus the collider's
    /// "isTrigger" and "offset".
    void ReadFields(const FieldReader& f) override;

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(const Frame& frame, std::vector<Shape>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};
