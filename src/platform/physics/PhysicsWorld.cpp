/*
 * Advances a Box2D world in fixed steps and turns its results into component call-backs. Simulate
 * spends saved-up frame time on Step, which pushes moved transforms into the bodies, runs the
 * solver, adds the trigger entries the solver does not report, writes poses back and only then
 * delivers the contacts gathered on the way. Bodies and colliders register here and mark the world
 * unsettled when they change, which lets a quiet step skip the sync. Point queries and taps share
 * one overlap look-up.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kGravity = -9.81f;

// The fixture's user data holds its collider; the contact bookkeeping and the point look-up both
// check the result for null.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

/// Collects the fixtures whose broad-phase boxes overlap a query box.
class FixtureQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // True tells Box2D to go on; false would end the query at the first fixture.
        return true;
    }
};

/// Handles to an object's live components, taken before calling any of them.
void ComponentsOf(const GameObject& object, std::vector<Ref<Component>>& refs) {
    refs.clear();
    for (auto& c : object.components())
        if (c->IsAlive()) refs.emplace_back(c.get());
}

/// Nearest the camera first (smaller z), then the most recently created object.
bool IsAbove(const Collider2D* a, const Collider2D* b) {
    const float za = a->transform().position().z, zb = b->transform().position().z;
    // Only exactly equal z values fall through to the ids, where 12 comes before 7. An object at z
    // = -1 comes before one at z = 0 whatever their ids.
    if (za != zb) return za < zb;
    return a->gameObject().GetInstanceID() > b->gameObject().GetInstanceID();
}
}  // namespace

/// Box2D's contact listener: records first touches and separations while the world steps.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // One sensor is enough to make the whole contact a trigger.
        world_.OnContactBegin(ColliderOf(a), ColliderOf(b), a->IsSensor() || b->IsSensor());
    }
    void EndContact(b2Contact* contact) override {
        world_.OnContactEnd(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, kGravity))),
      recorder_(std::make_unique<ContactRecorder>(*this)) {
    world_->SetContactListener(recorder_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The world frees every body and fixture at once; no call-backs come from that.
    world_->SetContactListener(nullptr);
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    // A gravity with a NaN or infinite part is ignored and the old one stays.
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y)) world_->SetGravity({gravity.x, gravity.y});
}

// Ids (7, 3) and (3, 7) both give {3, 7}, so a contact's end finds the entry its beginning made,
// whichever fixture Box2D names first.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
    const int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

void PhysicsWorld::Simulate(float frameSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(frameSeconds > 0)) return;
    accumulator_ += frameSeconds;
    // A hair of tolerance, so that frames of exactly one step (0.02f) are not one step short.
    constexpr double kTolerance = 1e-6;
    int steps = 0;
    // A frame of 0.05 s runs two steps and carries about 0.01 s over; a second such frame then
    // runs three.
    while (accumulator_ + kTolerance >= kFixedStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= kFixedStep;
        ++steps;
        Step();
    }
    // A frame of 1 s runs eight steps (0.16 s) and drops the other 0.84 s. After 0.17 s the eight
    // steps leave about 0.01 s, which is less than a step and is carried over.
    if (steps == kMaxStepsPerFrame && accumulator_ >= kFixedStep) accumulator_ = 0;
    // The tolerance can let a step start a hair early, leaving a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
}

void PhysicsWorld::Step() {
    SyncBeforeStep();
    begun_.clear();
    world_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    // Runs on the poses the solver has just produced, and adds to begun_ before it is handed over
    // below.
    FindKinematicTriggerEntries();
    WriteBack();
    // Deliver reads a list of its own, so a contact recorded while call-backs run cannot change
    // the vector being looped over. Swapping also keeps both buffers' memory for later steps.
    delivering_.swap(begun_);
    begun_.clear();
    Deliver(delivering_);
    delivering_.clear();
}

void PhysicsWorld::SyncBeforeStep() {
    // After a sync every body has taken its object's pose, so with no transform moved, no object
    // re-parented and no body or collider changed since, a sync would find nothing to do. A
    // collider that rebuilt its shapes in the sync unsettles it, as its next check may differ.
    if (settled_ && Transform::changeCountEverywhere() == settledTransforms_ &&
        World::Current().hierarchyVersion() == settledHierarchy_)
        return;
    // Set before the loops, so that an Unsettle call made during them stays in force and the next
    // step syncs again.
    settled_ = true;
    // Bodies first, so that colliders on children measure their pose against the moved body.
    for (Rigidbody2D* body : enabledBodies_) body->SyncFromTransform();
    for (Collider2D* collider : enabledColliders_) collider->RefreshBeforeStep();
    // Both counts are read after the loops, so that changes made by the sync itself do not count
    // as new ones.
    settledTransforms_ = Transform::changeCountEverywhere();
    settledHierarchy_ = World::Current().hierarchyVersion();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* body : enabledBodies_) body->WriteToTransform();
}

void PhysicsWorld::FindKinematicTriggerEntries() {
    // The second test matters after the last kinematic body is disabled: the old pairs must still
    // be cleared below, or a later re-entry would go unreported.
    if (enabledKinematicBodies_.empty() && kinematicTriggerOverlaps_.empty()) return;
    std::set<PairKey> overlapping;
    for (Rigidbody2D* rigidbody : enabledKinematicBodies_) {
        if (!rigidbody->body_) continue;
        b2Body* body = rigidbody->body_;
        if (!body->IsEnabled()) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            FixtureQuery query;
            // Overlapping boxes only make candidates; b2TestOverlap below decides on the real
            // shapes.
            world_->QueryAABB(&query, fixture->GetAABB(0));
            for (b2Fixture* other : query.found) {
                const b2Body* otherBody = other->GetBody();
                // Pairs with a dynamic body are Box2D's own contacts.
                if (otherBody == body || otherBody->GetType() == b2_dynamicBody) continue;
                // Two solid shapes report nothing here; at least one of the pair must be a sensor.
                if (!fixture->IsSensor() && !other->IsSensor()) continue;
                if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                                   otherBody->GetTransform()))
                    continue;
                Collider2D* a = ColliderOf(fixture);
                Collider2D* b = ColliderOf(other);
                const PairKey key = KeyOf(a, b);
                // A pair can turn up several times in one pass, through several fixtures or
                // because both bodies are kinematic; the insert lets it through once. The count
                // then drops pairs that already overlapped in the previous step, so only an entry
                // is reported.
                if (overlapping.insert(key).second && !kinematicTriggerOverlaps_.count(key))
                    begun_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), true});
            }
        }
    }
    // Pairs that have separated are forgotten here, so entering again counts as a new entry.
    kinematicTriggerOverlaps_ = std::move(overlapping);
}

// If a circle touches two segments of one chain, the count goes to 1 and then 2, and only the
// first adds a contact.
void PhysicsWorld::OnContactBegin(Collider2D* a, Collider2D* b, bool trigger) {
    if (!a || !b) return;
    // A collider of several fixtures (an edge chain) touches another collider once.
    if (++touching_[KeyOf(a, b)] == 1) begun_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), trigger});
}

void PhysicsWorld::OnContactEnd(Collider2D* a, Collider2D* b) {
    if (!a || !b) return;
    auto it = touching_.find(KeyOf(a, b));
    // The entry goes when the last touching fixture pair separates; the next touch then starts
    // from 1 and is reported again.
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

void PhysicsWorld::Deliver(const std::vector<Contact>& contacts) {
    for (const Contact& contact : contacts) {
        // Both sides are told, a first. The call-backs on a may destroy either collider, so the
        // second call checks both handles afresh.
        DeliverTo(contact.a, contact.b, contact.trigger);
        DeliverTo(contact.b, contact.a, contact.trigger);
    }
}

void PhysicsWorld::DeliverTo(const Ref<Collider2D>& own, const Ref<Collider2D>& other, bool trigger) {
    Collider2D* ownCollider = own.Get();
    if (!ownCollider || !other) return;
    GameObject* object = &ownCollider->gameObject();
    std::vector<Ref<Component>>& receivers = receivers_;
    // Refills the shared list for this side, so a component added by a call-back during the loop
    // is not called for this contact.
    ComponentsOf(*object, receivers);
    for (auto& ref : receivers) {
        // Any call-back may have removed a collider, moved or deactivated an object, or removed
        // components: look everything up again before each call.
        ownCollider = own.Get();
        Collider2D* otherCollider = other.Get();
        if (!ownCollider || !otherCollider) return;
        Component* receiver = ref.Get();
        // A component that is gone, disabled or now on another object is skipped and the rest
        // still get the call, whereas a lost collider above ends the delivery.
        if (!receiver || &receiver->gameObject() != object || !receiver->isActiveAndEnabled()) continue;
        if (trigger)
            receiver->OnTriggerEnter2D(otherCollider);
        else
            receiver->OnCollisionEnter2D(
                Collision2D{&otherCollider->gameObject(), otherCollider, ownCollider});
    }
}

void PhysicsWorld::CollectOverlaps(Vector2 point, std::vector<Collider2D*>& hits) const {
    hits.clear();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    // For the point (1, 2) the box runs from (0.999, 1.999) to (1.001, 2.001). It only gathers
    // candidates; TestPoint decides on the exact point.
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    FixtureQuery query;
    // Borrows the kept buffer for its memory; the swap after the loop gives it back.
    query.found.swap(queryFound_);
    query.found.clear();
    world_->QueryAABB(&query, box);
    for (b2Fixture* fixture : query.found) {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !collider->isActiveAndEnabled() || !fixture->TestPoint(p)) continue;
        // A collider with several fixtures over the point is listed once.
        if (std::find(hits.begin(), hits.end(), collider) == hits.end()) hits.push_back(collider);
    }
    query.found.swap(queryFound_);
    std::stable_sort(hits.begin(), hits.end(), IsAbove);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point) const {
    std::vector<Collider2D*> hits;
    CollectOverlaps(point, hits);
    return hits;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) const {
    // The kept buffer is overwritten by each call, but the result is the collider's own pointer
    // and does not depend on it.
    CollectOverlaps(point, overlapHits_);
    return overlapHits_.empty() ? nullptr : overlapHits_.front();
}

void PhysicsWorld::TapColliders(const InputState& input) {
    if (!input.wentDown() || input.pressTakenByUI()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    // Screen pixels come with the origin at the top left; the camera's at the bottom left. The
    // colliders live on the plane z = 0, at -z in front of a camera at negative z.
    const Vector2 screen = input.pointerScreen();
    const float depth = -camera->transform().position().z;
    // On a screen 600 pixels high, a press at y = 100 goes in as 500; a camera at z = -10 gives a
    // depth of 10.
    const Vector3 world =
        camera->ScreenToWorldPoint({screen.x, static_cast<float>(Screen::height()) - screen.y, depth});
    Collider2D* hit = OverlapPoint(world.xy());
    if (!hit) return;
    GameObject* object = &hit->gameObject();
    std::vector<Ref<Component>>& receivers = tapReceivers_;
    // The handles are taken once and each is checked again before its call, since a handler may
    // destroy or disable the others. Losing the hit collider does not stop the loop, unlike in
    // DeliverTo.
    ComponentsOf(*object, receivers);
    for (auto& ref : receivers)
        if (Component* c = ref.Get(); c && &c->gameObject() == object && c->isActiveAndEnabled())
            c->OnMouseDown();
}

// Finds the place by binary search on createdAt_, so the item must have its number already. With
// 2, 5 and 9 in the list, 7 goes in before 9. Numbers are unique, so an item already listed is
// found at its own place and not added twice.
template <typename T>
void PhysicsWorld::InsertInOrder(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->createdAt_ < b->createdAt_; });
    if (at == list.end() || *at != item) list.insert(at, item);
}

void PhysicsWorld::AddBody(Rigidbody2D* body) {
    // Bodies and colliders draw from the same counter. The number must be set before the body is
    // enabled, as the lists are sorted by it.
    body->createdAt_ = ++created_;
    ++bodiesVersion_;
    Unsettle();
}

void PhysicsWorld::BodyEnabled(Rigidbody2D* body) {
    InsertInOrder(enabledBodies_, body);
    if (body->bodyType_ == RigidbodyType2D::Kinematic) InsertInOrder(enabledKinematicBodies_, body);
    Unsettle();
}

// Erasing a body that is not listed does nothing, so a disable followed by a destroy can both come
// here.
void PhysicsWorld::BodyDisabled(Rigidbody2D* body) {
    std::erase(enabledBodies_, body);
    std::erase(enabledKinematicBodies_, body);
    Unsettle();
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* body) {
    // Taking the body out first covers every change of type; it goes back only if it is now
    // kinematic and enabled. The caller must have set bodyType_ already.
    std::erase(enabledKinematicBodies_, body);
    if (body->bodyType_ == RigidbodyType2D::Kinematic &&
        std::find(enabledBodies_.begin(), enabledBodies_.end(), body) != enabledBodies_.end())
        InsertInOrder(enabledKinematicBodies_, body);
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
    collider->createdAt_ = ++created_;
    colliders_.emplace_back(collider);
    Unsettle();
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    ColliderDisabled(collider);
    // Also sweeps out handles whose collider no longer exists.
    std::erase_if(colliders_, [collider](const Ref<Collider2D>& r) { return !r || r.Get() == collider; });
}

void PhysicsWorld::ColliderEnabled(Collider2D* collider) {
    InsertInOrder(enabledColliders_, collider);
    Unsettle();
}

void PhysicsWorld::ColliderDisabled(Collider2D* collider) {
    std::erase(enabledColliders_, collider);
    Unsettle();
}

void PhysicsWorld::RefreshCollidersUnder(const GameObject& object) {
    for (auto& ref : colliders_) {
        Collider2D* collider = ref.Get();
        if (!collider) continue;
        // Walks up from each collider instead of down from the object, so disabled colliders are
        // reached too, and the object's own colliders count as under it.
        for (const GameObject* o = &collider->gameObject(); o; o = o->transform().parent())
            if (o == &object) {
                collider->Refresh();
                break;
            }
    }
}

// Returns a separate list, which the caller can go on using after the colliders have left the
// body.
std::vector<Collider2D*> PhysicsWorld::CollidersOn(const b2Body* body) const {
    std::vector<Collider2D*> found;
    for (auto& ref : colliders_)
        if (Collider2D* collider = ref.Get(); collider && collider->body_ == body) found.push_back(collider);
    return found;
}

void PhysicsWorld::FixturesChanged(b2Body* body) {
    // A body with no Rigidbody2D in its user data has no explicit mass to put back.
    if (auto* rigidbody = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) rigidbody->ApplyMass();
}
