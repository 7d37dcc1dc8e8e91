// A rigid body that puts its object under the physics world's control: gravity, velocity and
// contacts move it, and each fixed step writes the new pose back into the object's transform.
// Colliders on the object, or on descendants without a body of their own, belong to this body.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    /// Fields: "bodyType" ("static" | "kinematic" | "dynamic"), "mass", "drag", "angularDrag",
    /// "gravityScale".
    void ReadFields(const FieldReader& f) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Switching at run time keeps the pose; a static body that turns dynamic starts falling.
    void SetBodyType(RigidbodyType2D type);
    /// Kilograms. Set directly, whatever the colliders' area (the centre of mass stays at the origin).
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    /// Linear damping (1/s).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular damping (1/s).
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    /// Metres per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// A force (newtons) applied over the next step, or an impulse (N·s) that changes the velocity now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    /// The body's world position as of the last step or teleport.
    Vector2 position() const;
    bool IsAwake() const;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    /// Moves the body to its object's world pose if code moved the object since the last write-back.
    void SyncFromTransform();
    /// Writes the body's pose into the object's transform (dynamic and kinematic bodies).
    void WriteToTransform();
    /// Re-applies the explicit mass; Box2D recomputes mass from area whenever fixtures change.
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    Vector2 velocity_;           // kept until the body exists
    float angularVelocity_ = 0;  // degrees per second, likewise

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;  ///< none before Awake and from the start of OnDestroy
    Vector2 syncedPosition_;  ///< the object's world pose as last written or read
    float syncedRotation_ = 0;
    // The body pose last written into the transform, and whether code has moved the body since.
    Vector2 writtenPosition_;
    float writtenAngle_ = 0;
    bool teleported_ = true;
    uint64_t syncedChangeCount_ = ~0ull;  ///< the transform's change count when last synced
    // The transform's change count just before and just after the last write-back that moved it,
    // so that a collider on the object can tell when nothing else has changed it.
    uint64_t countBeforeWrite_ = ~0ull;
    uint64_t countAfterWrite_ = ~0ull;
    uint64_t createdAt_ = 0;              ///< the physics world's creation order
};
