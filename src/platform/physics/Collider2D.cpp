/*
 * Keeps a collider's Box2D fixtures in line with its object, settings and nearest rigid body.
 * Refresh does the central work: it finds the body, has the derived class build shapes in that
 * body's frame, and then either recreates the fixtures or resizes them in place. RefreshBeforeStep
 * decides cheaply whether that is needed. Awake has to come first, as it sets the world the other
 * calls use. fixtures_ and shapes_ run in parallel, and body_ is the body they are on, either a
 * rigid body's or the collider's own static one.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/FieldReader.h"
#include "platform/core/Service.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
using Shape = Collider2D::Shape;

constexpr float kFriction = 0.4f;
constexpr float kRestitution = 0.0f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Finite(const Shape& s) {
    return Finite(s.center) && std::isfinite(s.radius) && Finite(s.halfSize) && std::isfinite(s.angle) &&
           Finite(s.a) && Finite(s.b);
}

/// Equal up to the rounding that recomputing a child's pose relative to its body introduces.
bool Near(float a, float b) {
    // The tolerance is absolute up to 1 and relative above it: 0.00001 for values near 0.5, 0.001
    // for values near 100.
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
bool Near(const Shape& a, const Shape& b) {
    return Near(a.center, b.center) && Near(a.radius, b.radius) && Near(a.halfSize, b.halfSize) &&
           Near(a.angle, b.angle) && Near(a.a, b.a) && Near(a.b, b.b);
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

bool SameLayout(const std::vector<Shape>& a, const std::vector<Shape>& b) {
    // Compares count and kinds in order, not sizes: a fixture's shape can be resized but cannot
    // change its type.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind) return false;
    return true;
}

/// Writes the geometry into a Box2D shape of the matching type (made or already on a fixture).
void SetGeometry(b2Shape& target, const Shape& s) {
    // The casts are unchecked, so target must already be of the type that s.kind names;
    // CreateFixtures picks it that way and SameLayout guards the in-place path.
    switch (s.kind) {
        case Shape::Kind::Circle: {
            auto& circle = static_cast<b2CircleShape&>(target);
            circle.m_p = ToB2(s.center);
            circle.m_radius = s.radius;
            break;
        }
        case Shape::Kind::Box:
            static_cast<b2PolygonShape&>(target).SetAsBox(s.halfSize.x, s.halfSize.y, ToB2(s.center),
                                                          s.angle);
            break;
        case Shape::Kind::Segment:
            static_cast<b2EdgeShape&>(target).SetTwoSided(ToB2(s.a), ToB2(s.b));
            break;
    }
}
}  // namespace

Vector2 Collider2D::Frame::ToBody(Vector2 local) const {
    // The body supplies position and rotation here, so only the scale is left to apply.
    if (onBodyObject) return {local.x * scale.x, local.y * scale.y};
    const Vector3 world = transform->TransformPoint(Vector3(local));
    const float dx = world.x - bodyPosition.x, dy = world.y - bodyPosition.y;
    const float c = std::cos(bodyAngle), s = std::sin(bodyAngle);
    // Turns the offset back by the body's angle. For a body at (2, 0) turned 90 degrees, world
    // point (2, 3) gives the offset (0, 3) and the result (3, 0).
    return {c * dx + s * dy, -s * dx + c * dy};
}

void Collider2D::ReadFields(const FieldReader& f) {
    if (world_) world_->Unsettle();
    f.Read("isTrigger", isTrigger_);
    f.Read("offset", offset_);
}

void Collider2D::Awake() {
    world_ = &Service<PhysicsWorld>::Get();
    world_->AddCollider(this);
}

void Collider2D::OnEnable() {
    world_->ColliderEnabled(this);
    Refresh();
}

void Collider2D::OnDisable() {
    world_->ColliderDisabled(this);
    DestroyFixtures();
}

void Collider2D::OnDestroy() {
    // The fixtures carry a pointer to this collider, so they go before it leaves the world.
    DestroyFixtures();
    world_->RemoveCollider(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    Refresh();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Refresh();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A destroyed collider answers none instead of searching the hierarchy.
    return IsAlive() ? FindBody() : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) {
        const Vector2 at = transform().position().xy();
        return {at, at};
    }
    b2AABB box;
    // Starts inside out, so the first Combine simply takes over that fixture's box.
    box.lowerBound.Set(INFINITY, INFINITY);
    box.upperBound.Set(-INFINITY, -INFINITY);
    for (const b2Fixture* f : fixtures_) {
        b2AABB one;
        f->GetShape()->ComputeAABB(&one, body_->GetTransform(), 0);
        box.Combine(one);
    }
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

Rigidbody2D* Collider2D::FindBody() const {
    const uint64_t hierarchy = World::Current().hierarchyVersion();
    const uint64_t bodies = world_ ? world_->bodiesVersion() : 0;
    // The cached answer holds while both version counters stand still. Their initial all-ones
    // values force the first search, and without a world the search runs each time.
    if (!world_ || hierarchy != foundHierarchyVersion_ || bodies != foundBodiesVersion_) {
        foundBody_ = nullptr;
        // Starts at the collider's own object. A Rigidbody2D that has no Box2D body is passed over
        // and the search goes on to the parents.
        for (const GameObject* o = &gameObject(); o && !foundBody_; o = o->transform().parent())
            if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>(); body && body->body_) foundBody_ = body;
        foundHierarchyVersion_ = hierarchy;
        foundBodiesVersion_ = bodies;
    }
    return foundBody_;
}

void Collider2D::RefreshBeforeStep() {
    // Without fixtures, or with a changed trigger setting, the shortcuts below do not apply and
    // Refresh decides.
    if (world_ && body_ && !fixtures_.empty() && appliedTrigger_ == isTrigger_) {
        const Transform& t = transform();
        Rigidbody2D* rigidbody = FindBody();
        const uint64_t changes = t.changeCount();
        if (changes == checkedChangeCount_ && (rigidbody ? rigidbody->body_ : ownStaticBody_) == body_) return;
        // The previous count is kept for the write-back test. If the write-back took the count
        // from 7 to 8, then checked 7 and changes 8 mean nothing else moved the object; a count of
        // 9 goes on to the scale test.
        const uint64_t checked = checkedChangeCount_;
        checkedChangeCount_ = changes;
        const bool onOwnBody = rigidbody && rigidbody->body_ == body_ && &rigidbody->gameObject() == &gameObject();
        // Only its own body's write-back has moved the object since the last check: the write-back
        // sets the position and rotation alone, so the scale is the one the shapes were built for.
        if (onOwnBody && checked == rigidbody->countBeforeWrite_ && changes == rigidbody->countAfterWrite_) return;
        if (t.lossyScale() == appliedScale_) {
            // Shapes on their own body's object only follow the scale; a collider's own static
            // body also follows its object's pose.
            if (onOwnBody) return;
            // Compared exactly with the pose PlaceOwnStaticBody recorded. A collider below its
            // body's object matches neither case and goes to Refresh, since its pose relative to
            // the body may have changed.
            if (!rigidbody && body_ == ownStaticBody_ && t.position().xy() == ownStaticPosition_ &&
                t.rotation() == ownStaticRotation_)
                return;
        }
    }
    Refresh();
}

void Collider2D::Refresh() {
    if (world_) world_->Unsettle();
    if (!world_ || !isActiveAndEnabled()) {
        DestroyFixtures();
        return;
    }
    Rigidbody2D* rigidbody = FindBody();
    const Transform& t = transform();
    Frame frame;
    frame.scale = t.lossyScale();
    appliedScale_ = frame.scale;
    frame.transform = &t;
    // Otherwise the frame's defaults are right: on the body's own object, and equally on the own
    // static body, which is placed at the object's pose, the relative angle is 0.
    if (rigidbody && &rigidbody->gameObject() != &gameObject()) {
        const Transform& bodyTransform = rigidbody->transform();
        frame.onBodyObject = false;
        frame.bodyPosition = bodyTransform.position().xy();
        frame.bodyAngle = bodyTransform.rotation() * Mathf::Deg2Rad;
        frame.angle = (t.rotation() - bodyTransform.rotation()) * Mathf::Deg2Rad;
    }
    std::vector<Shape>& shapes = built_;
    shapes.clear();
    BuildShapes(frame, shapes);
    // A NaN or infinite value must not reach Box2D; only the shape that has one is dropped.
    std::erase_if(shapes, [](const Shape& s) { return !Finite(s); });

    b2Body* target = rigidbody ? rigidbody->body_ : nullptr;
    if (!rigidbody) {
        // Keeps no static body without shapes. Under a rigid body an empty list goes on to the
        // layout comparison, which removes any old fixtures.
        if (shapes.empty()) {
            DestroyFixtures();
            return;
        }
        target = PlaceOwnStaticBody();
        if (!target) {
            DestroyFixtures();
            return;
        }
    }

    if (target != body_ || appliedTrigger_ != isTrigger_ || !SameLayout(shapes, shapes_)) {
        RemoveFixtures();
        // A rigid body has taken over from the static one. This has to follow RemoveFixtures,
        // because destroying a body frees its fixtures and would leave fixtures_ dangling.
        if (rigidbody && ownStaticBody_) {
            world_->world().DestroyBody(ownStaticBody_);
            ownStaticBody_ = nullptr;
        }
        CreateFixtures(target, shapes);
        return;
    }

    // Same body and layout: resize the shapes in place. Recreating the fixtures would end and
    // restart every contact they have, so a ball growing in would report the same touch again.
    bool resized = false;
    for (size_t i = 0; i < shapes.size(); ++i) {
        // Compared with the shape last written, not the last one computed, so a slow drift adds up
        // until it is applied.
        if (Near(shapes[i], shapes_[i])) continue;
        SetGeometry(*fixtures_[i]->GetShape(), shapes[i]);
        shapes_[i] = shapes[i];
        resized = true;
    }
    if (!resized) return;
    // Moving a body in place makes Box2D recompute its fixtures' broad-phase boxes.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    // A sleeping body would otherwise not react to its new size.
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    world_->FixturesChanged(body_);
}

b2Body* Collider2D::PlaceOwnStaticBody() {
    const Vector3 position = transform().position();
    const float rotation = transform().rotation();
    // Refresh takes null as having no place in the world and removes the fixtures.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(rotation)) return nullptr;
    if (!ownStaticBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(position.x, position.y);
        def.angle = rotation * Mathf::Deg2Rad;
        ownStaticBody_ = world_->world().CreateBody(&def);
    } else if (position.xy() != ownStaticPosition_ || rotation != ownStaticRotation_) {
        ownStaticBody_->SetTransform({position.x, position.y}, rotation * Mathf::Deg2Rad);
    }
    // Recorded for RefreshBeforeStep, which uses them to tell whether the object has moved.
    ownStaticPosition_ = position.xy();
    ownStaticRotation_ = rotation;
    return ownStaticBody_;
}

void Collider2D::CreateFixtures(b2Body* body, const std::vector<Shape>& shapes) {
    body_ = body;
    appliedTrigger_ = isTrigger_;
    shapes_ = shapes;
    for (const Shape& s : shapes) {
        // Only one of the three is used; locals are enough because CreateFixture clones the shape.
        b2CircleShape circle;
        b2PolygonShape box;
        b2EdgeShape segment;
        b2Shape* shape = s.kind == Shape::Kind::Circle ? static_cast<b2Shape*>(&circle)
                         : s.kind == Shape::Kind::Box  ? static_cast<b2Shape*>(&box)
                                                       : static_cast<b2Shape*>(&segment);
        SetGeometry(*shape, s);
        b2FixtureDef def;
        def.shape = shape;
        def.density = s.kind == Shape::Kind::Segment ? 0.0f : 1.0f;  // the body's mass is set explicitly
        def.friction = kFriction;
        def.restitution = kRestitution;
        def.isSensor = isTrigger_;
        // Leads from a Box2D fixture back to its collider.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body->CreateFixture(&def));
    }
    world_->FixturesChanged(body);
}

void Collider2D::RemoveFixtures() {
    if (!body_) return;
    // Kept aside because body_ is cleared before the world is told. With body_ null, the next
    // Refresh that has a target creates fixtures afresh; the own static body is left alone here.
    b2Body* body = body_;
    for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
    fixtures_.clear();
    shapes_.clear();
    body_ = nullptr;
    world_->FixturesChanged(body);
}

void Collider2D::DestroyFixtures() {
    if (world_) world_->Unsettle();
    RemoveFixtures();
    // Comes after RemoveFixtures, while the fixtures' pointers are still valid. A static body
    // implies that Awake has set world_, so no check is needed.
    if (ownStaticBody_) {
        world_->world().DestroyBody(ownStaticBody_);
        ownStaticBody_ = nullptr;
    }
}
