// A box collider: size in local units, scaled by the object's world scale (|x|, |y|) and turned
// with the object.
#pragma once

#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
    /// Fields: "size", plus the collider's "isTrigger" and "offset".
    void ReadFields(const FieldReader& f) override;

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    /// The size in world units, from the object's current scale.
    Vector2 WorldSize() const;

protected:
    void BuildShapes(const Frame& frame, std::vector<Shape>& out) const override;

private:
    Vector2 size_{1, 1};
};
