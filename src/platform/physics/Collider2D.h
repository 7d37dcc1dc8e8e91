// The base of 2D colliders: a shape that takes part in contacts, triggers and taps. Its fixtures
// sit on the nearest rigid body up the hierarchy; without one the collider is static. Shapes
// follow the object's world scale and are resized before each step when the scale changes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
class PhysicsWorld;
class Rigidbody2D;
class Transform;

/// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 min, max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
};

class Collider2D : public Component {
public:
    /// Fields: "isTrigger", "offset" (local units, before scale).
    void ReadFields(const FieldReader& f) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// A trigger reports entries (OnTriggerEnter2D) and lets bodies pass through.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    /// The body the collider belongs to, or none for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// True while the collider has a shape in the world (active, enabled and not of zero size).
    bool HasShape() const { return !fixtures_.empty(); }
    bool OverlapPoint(Vector2 worldPoint) const;
    /// The world box around the shape as of the last step; a point at the object without a shape.
    Bounds2D bounds() const;

    // What the collider kinds build their shapes from.

    /// One Box2D shape, in the frame of the body it sits on (metres, radians).
    struct Shape {
        enum class Kind { Circle, Box, Segment };
        Kind kind = Kind::Circle;
        Vector2 center;    ///< circle and box
        float radius = 0;  ///< circle
        Vector2 halfSize;  ///< box
        float angle = 0;   ///< box
        Vector2 a, b;      ///< segment ends
    };

    /// How points of this collider's object map into its body's frame.
    struct Frame {
        Vector3 scale{1, 1, 1};  ///< the object's world scale
        float angle = 0;         ///< the object's rotation relative to the body, radians
        /// Maps a point of the object's local space into the body's frame.
        Vector2 ToBody(Vector2 local) const;

        bool onBodyObject = true;  ///< the body is on the collider's own object
        const Transform* transform = nullptr;
        Vector2 bodyPosition;
        float bodyAngle = 0;
    };

    /// Shapes smaller than this (radius or half extent, metres) are left out of the world.
    static constexpr float kMinShapeSize = 0.005f;

protected:
    /// Appends the collider's shapes for the given frame; too small ones are left out.
    virtual void BuildShapes(const Frame& frame, std::vector<Shape>& out) const = 0;
    /// Rebuilds or resizes the fixtures now (after a size field changed).
    void Refresh();
    /// Before a step: refreshes the fixtures when the object's scale or, for a collider without a
    /// body, its pose has changed since they were built, or when they sit on another body.
    void RefreshBeforeStep();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    /// The nearest rigid body with a Box2D body up the hierarchy, looked up again only after a
    /// re-parenting or a body being made or destroyed.
    Rigidbody2D* FindBody() const;
    /// Places the collider's own static body at the object's pose, making it if needed.
    b2Body* PlaceOwnStaticBody();
    void CreateFixtures(b2Body* body, const std::vector<Shape>& shapes);
    void RemoveFixtures();
    /// Removes the fixtures and the collider's own static body.
    void DestroyFixtures();

    bool isTrigger_ = false;
    Vector2 offset_;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;           ///< the body the fixtures are on
    b2Body* ownStaticBody_ = nullptr;  ///< made while no rigid body is up the hierarchy
    Vector2 ownStaticPosition_;
    float ownStaticRotation_ = 0;
    std::vector<b2Fixture*> fixtures_;  ///< one per entry of shapes_
    std::vector<Shape> shapes_;         ///< as last applied
    std::vector<Shape> built_;          ///< this refresh's shapes (kept to reuse its memory)
    mutable Rigidbody2D* foundBody_ = nullptr;
    mutable uint64_t foundHierarchyVersion_ = ~0ull;
    mutable uint64_t foundBodiesVersion_ = ~0ull;
    bool appliedTrigger_ = false;
    Vector3 appliedScale_;  ///< the world scale the fixtures were last built for
    uint64_t checkedChangeCount_ = ~0ull;  ///< the transform's change count when last checked
    uint64_t createdAt_ = 0;               ///< the physics world's creation order
};
