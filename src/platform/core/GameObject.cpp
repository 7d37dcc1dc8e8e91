/*
 * Runs the life steps of components as objects are switched on and off, and finds and destroys
 * objects. SetActive first refreshes the cached activeInHierarchy_ flags of the subtree;
 * PropagateActive then runs the steps, an object's components before its children. A step may
 * itself switch, destroy or attach things, so progress flags are set before each step and state is
 * checked again after it. Removed components go to the world through Bury, and whole objects are
 * queued there for destruction.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().NewObject(std::move(name), parent);
}

// Works from the top down and relies on the parent's flag being right already. A child that is
// switched off itself stays false whatever its parent does, so the recursion ends there.
void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = transform_.parent_;
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below follows this flag and is right too
    activeInHierarchy_ = now;
    for (GameObject* child : transform_.children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false: only activeSelf_ changes, and the steps wait
    // until the parent is activated.
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    World& world = World::Current();
    Scheduler& scheduler = world.scheduler();
    // Nested calls share this list as a stack. Each appends its own range and cuts the list back
    // on leaving: if the outer call holds entries 0 to 2, an inner one starts at 3. The list keeps
    // its capacity between calls.
    std::vector<Ref<Component>>& snapshot = world.activationComponents_;
    const size_t first = snapshot.size();
    for (auto& c : components_)
        if (c->IsAlive()) snapshot.emplace_back(c.get());
    const size_t end = snapshot.size();
    // A destructor does the cutting, so the early returns in the loop release their range too.
    struct Release {
        std::vector<Ref<Component>>& list;
        size_t size;
        ~Release() { list.resize(size); }
    } release{snapshot, first};
    for (size_t i = first; i < end; ++i) {
        const Ref<Component> ref = snapshot[i];  // a step's own activations may move the list
        Component* c = ref.Get();
        if (!c) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return;  // a step deactivated us again
            if (!c->awoken_) {
                // Never reset here, so Awake runs once in a component's life however often its
                // object is activated.
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have destroyed or disabled the component, deactivated the object or
            // already caused the enable step, so each condition is tested anew.
            if (ref && c->enabled_ && !c->enableStepDone_ && activeInHierarchy()) {
                c->enableStepDone_ = true;
                c->OnEnable();
            }
        } else {
            if (activeInHierarchy()) return;  // a step activated us again
            if (c->enableStepDone_) {
                c->enableStepDone_ = false;
                c->OnDisable();
            }
            // Stands outside the check above, so that a component that was already disabled also
            // loses its routines and delayed calls.
            if (ref) {
                scheduler.StopRoutinesOf(c);
                scheduler.CancelInvokes(c, {});
            }
        }
    }
    // The same stack scheme for children. Entries are reached by index because a nested call may
    // reallocate the list.
    std::vector<Ref<GameObject>>& children = world.activationChildren_;
    const size_t firstChild = children.size();
    children.insert(children.end(), transform_.children_.begin(), transform_.children_.end());
    const size_t endChild = children.size();
    for (size_t i = firstChild; i < endChild; ++i) {
        GameObject* child = children[i].Get();
        // An earlier step may have destroyed this child, switched it off or moved it to another
        // parent; it is then no longer this call's concern.
        if (child && child->activeSelf_ && child->transform_.parent_ == this) child->PropagateActive(nowActive);
    }
    children.resize(firstChild);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Owner and registration are in place before Awake, which may use both. On an inactive object
    // no step runs now; PropagateActive runs them on activation.
    World::Current().RegisterComponent(raw);
    if (activeInHierarchy()) {
        Ref<Component> ref(raw);
        raw->awoken_ = true;
        raw->Awake();
        if (ref && raw->enabled_ && !raw->enableStepDone_ && activeInHierarchy()) {
            raw->enableStepDone_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    if (!component || !component->IsAlive() || component->owner_ != this) return;
    World& world = World::Current();
    if (component->enableStepDone_) {
        component->enableStepDone_ = false;
        component->OnDisable();
    }
    if (!component->IsAlive()) return;  // its disable step removed it already
    world.scheduler().StopRoutinesOf(component);
    world.scheduler().CancelInvokes(component, {});
    // A component whose object was never active has not had Awake, so it gets no OnDestroy either.
    if (component->awoken_) component->OnDestroy();
    if (!component->IsAlive()) return;
    component->Unregister();
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Moved out before the erase, so that erasing does not delete the component while one of its
    // own methods may still be on the call stack.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    world.Bury(std::move(owned));
}

namespace {
GameObject* FindActiveByName(const std::vector<GameObject*>& objects, std::string_view name) {
    for (GameObject* o : objects) {
        // Skipping an object skips its whole subtree, so an active object under an inactive parent
        // is not found. The search is depth first: a parent comes before its children, and those
        // before the next sibling.
        if (!o->activeSelf() || o->destroyPending()) continue;
        if (o->name() == name) return o;
        if (GameObject* found = FindActiveByName(o->transform().children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Current();
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return FindActiveByName(world.roots(), nameOrPath);
    // "A/B/C" looks for active roots named "A" and asks the transform of each for "B/C".
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (GameObject* root : world.roots()) {
        if (root->name() != rootName || !root->activeSelf()) continue;
        GameObject* found = root->transform().Find(nameOrPath.substr(slash + 1));
        // Several roots may share the name, so a miss or an inactive match goes on to the next
        // root.
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

void Destroy(GameObject* object) {
    if (object && object->IsAlive()) World::Current().QueueDestroy(object);
}

void Destroy(Component* component) {
    // Unlike the object form, which only queues, this runs the disable and destroy steps before it
    // returns.
    if (component && component->IsAlive()) component->gameObject().RemoveComponent(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Scene loads decide by root object, so a child has to become a root before the mark can keep
    // it.
    if (object->transform().parent()) object->transform().SetParent(nullptr, true);
    object->dontDestroyOnLoad_ = true;
}
