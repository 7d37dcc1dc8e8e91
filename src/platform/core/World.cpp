#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/core/GameObject.h"

namespace {
int64_t NowTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

World::World(uint32_t seed, int screenWidth, int screenHeight, int64_t framesPlayed)
    : previousRegistry_(ObjectRegistry::Current()), frameCount_(framesPlayed), startTicks_(NowTicks()),
      screenWidth_(screenWidth), screenHeight_(screenHeight), random_(seed) {
    assert(!current_ && "only one world may exist at a time");
    current_ = this;
    ObjectRegistry::Current() = &registry_;
}

World::~World() {
    DestroyAllObjects();
    ObjectRegistry::Current() = previousRegistry_;
    current_ = nullptr;
}

void World::BeginFrame(float dt, double realtime) {
    ++frameCount_;
    deltaTime_ = dt;
    time_ += dt;
    frameRealtime_ = realtime;
}

double World::realtimeSinceStartup() const { return static_cast<double>(NowTicks() - startTicks_) * 1e-9; }

void World::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void World::RunStartSteps() {
    // Every component waiting when this stage begins takes its first-frame step now, those made
    // earlier in this frame (by a scene load, a physics call-back or a tap) included, so nothing
    // is drawn before it has started. Those still disabled or inactive keep waiting; those added
    // by a first-frame step wait for the next frame, after them.
    // The two lists trade places every frame and keep their memory, so a frame allocates nothing.
    startDue_.swap(pendingStart_);
    pendingStart_.clear();
    size_t waiting = 0;  // those still waiting are packed at the front of startDue_
    for (size_t i = 0; i < startDue_.size(); ++i) {
        const Ref<Component> ref = startDue_[i];
        Component* c = ref.Get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            startDue_[waiting++] = ref;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    startDue_.resize(waiting);
    startDue_.insert(startDue_.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(startDue_);
    startDue_.clear();
}

namespace {
/// Runs a step on the components of a list that have started and are active and enabled, in list
/// order; components added by a step wait for the next frame. Drops dead entries now and then.
template <typename Step>
void RunStep(std::vector<Ref<Component>>& order, Step step) {
    const size_t count = order.size();
    size_t dead = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = order[i].Get();
        if (!c) {
            ++dead;
            continue;
        }
        if (c->startedForFrameSteps() && c->isActiveAndEnabled()) step(*c);
    }
    if (dead > order.size() / 4) std::erase_if(order, [](const Ref<Component>& r) { return !r; });
}
}  // namespace

void World::RunUpdateSteps() {
    RunStep(updateOrder_, [](Component& c) { c.Update(); });
}

void World::RunGuiSteps() {
    RunStep(guiOrder_, [](Component& c) { c.OnGUI(); });
}

void World::RunRoutines() { scheduler_.Advance(time_, frameCount_); }

GameObject* World::NewObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->transform_.children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

void World::RegisterComponent(Component* component) {
    if (component->hasUpdate_) updateOrder_.emplace_back(component);
    if (component->hasGui_) guiOrder_.emplace_back(component);
    pendingStart_.emplace_back(component);
}

void World::QueueDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::Bury(std::unique_ptr<Component> component) { buriedComponents_.push_back(std::move(component)); }

std::vector<GameObject*>& World::SiblingsOf(GameObject* object) {
    GameObject* parent = object->transform_.parent_;
    return parent ? parent->transform_.children_ : roots_;
}

void World::MarkDestroyPending(GameObject* object) {
    object->destroyPending_ = true;
    for (GameObject* child : object->transform_.children_) MarkDestroyPending(child);
}

void World::DestroyNow(GameObject* object) {
    if (!object->IsAlive()) return;
    MarkDestroyPending(object);  // the subtree's disable and destroy steps see it on its way out
    if (object->activeInHierarchy()) {
        object->activeSelf_ = false;  // disable steps below see the object inactive
        object->RefreshActiveInHierarchy();
        object->PropagateActive(false);
    }
    // Children first, so that a parent's destroy step finds its subtree already gone.
    for (GameObject* child : std::vector<GameObject*>(object->transform_.children_)) DestroyNow(child);
    for (auto& c : object->components_) {
        if (!c->IsAlive()) continue;
        scheduler_.StopRoutinesOf(c.get());
        scheduler_.CancelInvokes(c.get(), {});
        if (c->awoken_) c->OnDestroy();
        c->Unregister();
    }
    auto& siblings = SiblingsOf(object);
    std::erase(siblings, object);
    object->transform_.parent_ = nullptr;
    object->Unregister();
    objectsFreed_ = true;
}

void World::FreeDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* object : queue) DestroyNow(object);
    }
    buriedComponents_.clear();
    if (objectsFreed_) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
        objectsFreed_ = false;
    }
}

void World::DestroySceneObjects() {
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->dontDestroyOnLoad_) DestroyNow(root);
}

void World::DestroyAllObjects() {
    for (GameObject* root : std::vector<GameObject*>(roots_)) DestroyNow(root);
    FreeDestroyed();
    buriedComponents_.clear();
    objects_.clear();
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (auto& o : objects_)
        if (o->IsAlive()) all.push_back(o.get());
    return all;
}
