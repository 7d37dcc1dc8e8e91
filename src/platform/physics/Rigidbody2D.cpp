/*
 * Mirrors a game object as a Box2D body and keeps the two poses in step. Settings live in fields,
 * so setters work before Awake makes the body and reach Box2D directly afterwards. Before a solver
 * step SyncFromTransform pushes a pose set by code into the body; after it WriteToTransform copies
 * the result back and notes what it wrote, so that the next sync does not take it for a move by
 * code. Angles are degrees on this side and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/assets/FieldReader.h"
#include "platform/core/Service.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
/// A body's mass stays within these limits: Box2D needs it positive, and a huge one would swamp the solver.
constexpr float kMinMass = 0.0001f;
constexpr float kMaxMass = 1000000.0f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    // Dynamic leaves the switch to end up here, so a value outside the enum would give a dynamic
    // body as well.
    return b2_dynamicBody;
}

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
// Negative, NaN and infinite damping all become 0; a negative one would speed the body up.
float Damping(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}
}  // namespace

void Rigidbody2D::ReadFields(const FieldReader& f) {
    std::string type;
    f.Read("bodyType", type);
    if (type == "static")
        bodyType_ = RigidbodyType2D::Static;
    else if (type == "kinematic")
        bodyType_ = RigidbodyType2D::Kinematic;
    else if (type == "dynamic")
        bodyType_ = RigidbodyType2D::Dynamic;
    else if (!type.empty())
        throw AssetError("Rigidbody2D: field 'bodyType' must be \"static\", \"kinematic\" or \"dynamic\"");
    if (world_) world_->BodyTypeChanged(this);
    // Each value starts from the current setting and goes through its setter, so the setters'
    // limits hold for loaded values too.
    float value = mass_;
    f.Read("mass", value);
    SetMass(value);
    value = drag_;
    f.Read("drag", value);
    SetDrag(value);
    value = angularDrag_;
    f.Read("angularDrag", value);
    SetAngularDrag(value);
    value = gravityScale_;
    f.Read("gravityScale", value);
    SetGravityScale(value);
}

void Rigidbody2D::Awake() {
    world_ = &Service<PhysicsWorld>::Get();
    const Vector3 position = transform().position();
    const float rotation = transform().rotation();
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    def.position.Set(Finite(position.x, 0), Finite(position.y, 0));
    def.angle = Finite(rotation, 0) * Mathf::Deg2Rad;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.enabled = false;  // OnEnable turns it on
    // Lets PhysicsWorld::FixturesChanged get from the Box2D body back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);
    // Recording the starting pose keeps the first sync from treating it as a move.
    syncedPosition_ = position.xy();
    syncedRotation_ = rotation;
    ApplyMass();
    // Must come before the refresh below: it raises the bodies' version, which tells colliders
    // that the body they had found may be out of date.
    world_->AddBody(this);
    // Colliders already on this object or below it move from their previous body onto this one.
    world_->RefreshCollidersUnder(gameObject());
}

void Rigidbody2D::OnEnable() {
    if (!body_) return;
    body_->SetEnabled(true);
    world_->BodyEnabled(this);
    // The steps visit only enabled bodies, so a move made while this one was disabled is picked up
    // here.
    SyncFromTransform();
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->BodyDisabled(this);
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->BodyDisabled(this);
    if (!body_) return;
    b2Body* body = body_;
    // Collected first, while the colliders still point at this body.
    const std::vector<Collider2D*> attached = world_->CollidersOn(body);
    // DestroyBody frees whatever fixtures are still attached, so the colliders give theirs up
    // beforehand.
    for (Collider2D* collider : attached) collider->DestroyFixtures();
    body_ = nullptr;  // from here on colliders no longer find this body
    world_->BodyRemoved();
    world_->world().DestroyBody(body);
    // Its colliders fall back to a body further up, or become static.
    for (Collider2D* collider : attached) collider->Refresh();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Set before BodyTypeChanged, which reads it to choose the list.
    bodyType_ = type;
    if (world_) world_->BodyTypeChanged(this);
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    // SetType makes Box2D work the mass out again from the fixtures, so the explicit mass has to
    // be put back.
    ApplyMass();
}

void Rigidbody2D::SetMass(float kilograms) {
    // A mass of 0 becomes 0.0001 and 5000000 becomes 1000000; NaN or infinity gives 1.
    mass_ = std::isfinite(kilograms) ? Mathf::Clamp(kilograms, kMinMass, kMaxMass) : 1.0f;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = Damping(drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float angularDrag) {
    angularDrag_ = Damping(angularDrag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    // A negative scale is kept and makes the body fall upwards.
    gravityScale_ = Finite(scale, 1.0f);
    if (body_) body_->SetGravityScale(gravityScale_);
}

Vector2 Rigidbody2D::velocity() const {
    // Without a body this is the last velocity set, which Awake hands to the new body; with one,
    // Box2D's current value counts.
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    // Pi radians per second reads back as 180 degrees per second.
    return body_ ? body_->GetAngularVelocity() / Mathf::Deg2Rad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // A force given before the body exists is dropped, not saved for later.
    if (!body_ || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    // An impulse of 6 on a mass of 2 changes the speed by 3 at once. A force of 6 acts during the
    // next step only, adding 6 / 2 * 0.02 = 0.06.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_ || transform().changeCount() == syncedChangeCount_) return;
    syncedChangeCount_ = transform().changeCount();
    const Vector3 position = transform().position();
    const float rotation = transform().rotation();
    // The count can rise without the body being concerned, as when only z changes.
    if (position.xy() == syncedPosition_ && rotation == syncedRotation_) return;
    // A non-finite pose never reaches Box2D; the body stays where it is. The count is already
    // stored, so the pose is looked at again only after another change.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(rotation)) return;
    body_->SetTransform({position.x, position.y}, rotation * Mathf::Deg2Rad);
    // SetTransform does not wake a sleeping body by itself.
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    syncedPosition_ = position.xy();
    syncedRotation_ = rotation;
    // Makes the next WriteToTransform write even if the body ends the step on the pose written
    // last.
    teleported_ = true;
}

void Rigidbody2D::WriteToTransform() {
    if (!body_ || !body_->IsEnabled() || bodyType_ == RigidbodyType2D::Static) return;
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    // A body that has not moved since its pose was last written (asleep, or at rest) leaves the
    // transform as it is, unless code moved the transform in between.
    if (!teleported_ && p.x == writtenPosition_.x && p.y == writtenPosition_.y && angle == writtenAngle_) return;
    teleported_ = false;
    writtenPosition_ = {p.x, p.y};
    writtenAngle_ = angle;
    Transform& t = transform();
    countBeforeWrite_ = t.changeCountSoFar();
    // Box2D knows nothing of z, so the transform's own value is passed through.
    t.SetPosition({p.x, p.y, t.position().z});
    t.SetRotation(angle / Mathf::Deg2Rad);
    // Remember what the transform reads back, so that only a move by code counts as a teleport.
    syncedPosition_ = t.position().xy();
    syncedRotation_ = t.rotation();
    // Read after both writes, so the next SyncFromTransform returns at its first test unless
    // something else changes the transform.
    syncedChangeCount_ = t.changeCount();
    countAfterWrite_ = syncedChangeCount_;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // The inertia keeps the shapes' distribution (about the body origin), scaled to the mass.
    float areaMass = 0, inertia = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        // Fixtures without density add neither mass nor inertia.
        if (f->GetDensity() <= 0) continue;
        b2MassData data;
        f->GetMassData(&data);
        areaMass += data.mass;
        inertia += data.I;
    }
    b2MassData data;
    data.mass = mass_;
    // The centre of mass is the body's origin, the same point the summed inertia is measured
    // about.
    data.center.SetZero();
    // Shapes with a summed mass of 4 and inertia of 2, on a body of mass 8, give 2 * (8 / 4) = 4.
    // With no dense shape the inertia is 0, and Box2D then lets no torque turn the body.
    data.I = areaMass > 0 && inertia > 0 ? inertia * (mass_ / areaMass) : 0.0f;
    body_->SetMassData(&data);
}
