// The 2D physics world the engine owns: runs fixed Box2D steps from the frame time, keeps bodies
// and transforms in sync, delivers contact-begin and trigger-enter call-backs after each step, and
// turns a press that no UI element took into a tap on the topmost collider under the pointer.
#pragma once

#include <map>
#include <memory_resource>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class b2Body;
class b2Fixture;
class b2World;
class Collider2D;
class Component;
class GameObject;
class InputState;
class Rigidbody2D;

class PhysicsWorld {
public:
    /// Seconds of game time per step.
    static constexpr float kFixedStep = 0.02f;
    /// Box2D's solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    /// Frame time beyond this many steps is dropped, so a slow frame cannot snowball.
    static constexpr int kMaxStepsPerFrame = 8;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics frame stage: as many fixed steps as the accumulated frame time allows (the
    /// remainder carries over), each followed by its call-backs.
    void Simulate(float frameSeconds);
    /// The tap frame stage: a press this frame that no UI element took calls OnMouseDown on every
    /// enabled component of the topmost collider's object under the pointer.
    void TapColliders(const InputState& input);

    /// The topmost collider containing the world point, triggers included: the one whose object
    /// is nearest the camera (smallest world z), then the most recently created object.
    Collider2D* OverlapPoint(Vector2 point) const;
    /// Every collider containing the world point, topmost first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point) const;

    /// Metres per second squared.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    /// Fixed steps run since the world was made.
    int StepCount() const { return stepCount_; }

    /// The Box2D world itself, for the bodies and colliders and for tools that measure it.
    b2World& world() { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactRecorder;

    /// A first contact between two colliders, waiting to be delivered.
    struct Contact {
        Ref<Collider2D> a, b;
        bool trigger = false;
    };
    using PairKey = std::pair<int, int>;  ///< the two colliders' instance ids, smaller first
    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);

    void Step();
    void SyncBeforeStep();
    void WriteBack();
    /// Box2D makes no contacts unless a body is dynamic; a trigger still reports a kinematic
    /// body (or a kinematic trigger) entering it, as the game expects of its engine.
    void FindKinematicTriggerEntries();
    void Deliver(const std::vector<Contact>& contacts);
    /// Every collider containing the world point, topmost first, into hits.
    void CollectOverlaps(Vector2 point, std::vector<Collider2D*>& hits) const;
    void DeliverTo(const Ref<Collider2D>& own, const Ref<Collider2D>& other, bool trigger);

    // Called by the contact recorder while Box2D steps (or destroys fixtures).
    void OnContactBegin(Collider2D* a, Collider2D* b, bool trigger);
    void OnContactEnd(Collider2D* a, Collider2D* b);

    // Used by bodies and colliders.
    void AddBody(Rigidbody2D* body);
    /// A body's enable step puts it in the list of bodies the steps visit; its disable step and
    /// its destroy step take it out.
    void BodyEnabled(Rigidbody2D* body);
    void BodyDisabled(Rigidbody2D* body);
    /// A body's type changed: an enabled body joins or leaves the list of kinematic ones.
    void BodyTypeChanged(Rigidbody2D* body);
    /// Counts the Box2D bodies made and destroyed, so that colliders can keep the body they found.
    uint64_t bodiesVersion() const { return bodiesVersion_; }
    void BodyRemoved() {
        ++bodiesVersion_;
        Unsettle();
    }
    /// A body or collider changed in a way the next sync must look at (made, enabled, disabled,
    /// destroyed, or a collider's shapes rebuilt).
    void Unsettle() { settled_ = false; }
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    /// Likewise for colliders.
    void ColliderEnabled(Collider2D* collider);
    void ColliderDisabled(Collider2D* collider);
    /// Puts an enabled body or collider into its list at its place in creation order.
    template <typename T>
    static void InsertInOrder(std::vector<T*>& list, T* item);
    /// Re-attaches the colliders of an object's subtree (a body was added or removed there).
    void RefreshCollidersUnder(const GameObject& object);
    std::vector<Collider2D*> CollidersOn(const b2Body* body) const;
    /// Box2D resets a body's mass whenever its fixtures change; this puts the explicit mass back.
    void FixturesChanged(b2Body* body);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    // The steps visit only enabled bodies and colliders (active and enabled), each list in creation
    // order, as Box2D's results depend on the order bodies are moved and fixtures made in.
    std::vector<Rigidbody2D*> enabledBodies_;
    std::vector<Rigidbody2D*> enabledKinematicBodies_;  ///< those of enabledBodies_ that are kinematic
    std::vector<Collider2D*> enabledColliders_;
    uint64_t bodiesVersion_ = 0;
    // The last sync changed nothing a second sync would change again, and these were the scene's
    // transform and hierarchy counts after it: while they stay the same, there is nothing to sync.
    bool settled_ = false;
    uint64_t settledTransforms_ = 0;
    uint64_t settledHierarchy_ = 0;
    uint64_t created_ = 0;                    ///< bodies and colliders made, for their creation order
    std::vector<Ref<Collider2D>> colliders_;  ///< every collider, in creation order
    std::vector<Contact> begun_;              ///< collected during the current step
    // Contact bookkeeping runs every step, so its memory is kept and reused rather than freed.
    std::pmr::unsynchronized_pool_resource contactNodes_;
    std::pmr::map<PairKey, int> touching_{&contactNodes_};  ///< touching fixture pairs per collider pair
    std::vector<Contact> delivering_;                        ///< the step's first contacts, being delivered
    std::vector<Ref<Component>> receivers_;                  ///< the components a contact goes to
    std::set<PairKey> kinematicTriggerOverlaps_;
    // A tap's look-up, kept for the next tap.
    mutable std::vector<b2Fixture*> queryFound_;
    mutable std::vector<Collider2D*> overlapHits_;
    std::vector<Ref<Component>> tapReceivers_;
    double accumulator_ = 0;
    int stepCount_ = 0;
};

/// Registers the physics component types (Rigidbody2D and the colliders) by name. Idempotent.
void RegisterPhysicsComponents();
