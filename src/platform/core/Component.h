// Base of every component. The engine calls its steps at fixed moments: created (Awake), enabled
// (OnEnable), first frame (Start), every frame (Update), disabled (OnDisable), destroyed
// (OnDestroy), and on physics contact, tap, UI pointer press/release and the GUI pass.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider2D;
class FieldReader;

/// A first contact between two solid colliders, as seen by one side.
struct Collision2D {
    GameObject* gameObject = nullptr;  ///< the other object
    Collider2D* collider = nullptr;    ///< the other object's collider
    Collider2D* otherCollider = nullptr;  ///< this object's collider
};

class Component;

/// Makes a component of type T that knows which of the every-frame steps its type has, so that the
/// engine visits only the components that have them.
template <typename T, typename... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    // Inline (defined with GameObject): the frame steps ask these of every component.
    inline Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Disabling runs the disable step at once (if the object is active); enabling the enable step.
    void SetEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;
    /// The first-frame step has run, so the every-frame steps may.
    bool startedForFrameSteps() const { return started_; }

    /// Reads the component's fields from a template or scene; throws AssetError on a bad value.
    virtual void ReadFields(const FieldReader&) {}

    // Lifecycle steps, overridden by components that need them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Physics: a solid collider first touched one of this object's colliders.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    /// Physics: a collider entered one of this object's trigger zones (or this object's collider
    /// entered another object's trigger zone).
    virtual void OnTriggerEnter2D(Collider2D*) {}
    /// A press landed on this object's collider (and no UI element took it).
    virtual void OnMouseDown() {}
    /// UI: a press on / release after a press on this UI element.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    /// The immediate-mode GUI pass, once a frame before drawing.
    virtual void OnGUI() {}

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls fn after delay seconds of game time (a name lets CancelInvoke pick it out).
    void Invoke(std::function<void()> fn, float delay, std::string name = {});
    /// Calls fn after delay seconds and then every rate seconds.
    void InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string name = {});
    /// Cancels the pending calls with this name, or every pending call when the name is empty.
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;

private:
    friend class GameObject;
    friend class World;
    template <typename T, typename... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableStepDone_ = false;  // OnEnable ran and OnDisable has not
    // Whether the type has its own every-frame and GUI steps; unknown types are assumed to.
    bool hasUpdate_ = true;
    bool hasGui_ = true;
};

template <typename T, typename... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    component->hasGui_ = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
    return component;
}

// The inline accessors above need the scene object's definition.
#include "platform/core/GameObject.h"
