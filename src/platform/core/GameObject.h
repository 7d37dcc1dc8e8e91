// A scene object: name, tag, active flag, transform and components. Scene objects are owned by
// the engine and reached through Ref<GameObject>; Destroy frees them at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class GameObject : public Object {
public:
    /// Makes a new, active scene object at the root of the scene, or under parent (local origin).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
    /// Activating runs the enable steps of the subtree's components at once; deactivating runs their
    /// disable steps and stops their timed routines and delayed calls.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// Adds a component; its creation and enable steps run at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = MakeComponent<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    /// Adds a component made elsewhere (the template loader's registry).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) found.push_back(t);
        return found;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Removes a component at once: its disable and destroy steps run now, its handles become none,
    /// and its memory is freed at the end of the frame (so a component may remove itself).
    void RemoveComponent(Component* component);

    /// The first active scene object with exactly this name; a name with '/' is a path from a root.
    static GameObject* Find(std::string_view nameOrPath);

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    bool destroyPending() const { return destroyPending_; }

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);

    /// Runs enable steps (activating) or disable steps (deactivating) down the subtree, skipping
    /// subtrees whose own active flag keeps them inactive.
    void PropagateActive(bool nowActive);
    /// Brings the kept active-in-hierarchy flag of this object and its subtree up to date after
    /// its own flag or its parent changed.
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ here and on every ancestor
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : transform_.children())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

inline Transform& Component::transform() const { return owner_->transform(); }

inline bool Component::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_ && owner_->activeInHierarchy();
}

/// Destroys a scene object and its subtree at the end of the frame (or a component at once).
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Keeps a root scene object (and its subtree) across scene loads; a child is made a root first.
void DontDestroyOnLoad(GameObject* object);

