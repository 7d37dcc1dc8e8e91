#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace {
Engine* current = nullptr;

int64_t NowTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), previousRegistry_(ObjectRegistry::Current()), random_(options_.seed),
      startTicks_(NowTicks()) {
    assert(!current && "only one engine may run at a time");
    current = this;
    ObjectRegistry::Current() = &registry_;
    RegisterPlatformComponents();
    resources_ = std::make_unique<Resources>(options_.assetsDir);
    scenes_ = std::make_unique<SceneManager>();
    tweens_ = std::make_unique<TweenEngine>();
    physics_ = std::make_unique<PhysicsWorld>();
    eventSystem_ = std::make_unique<EventSystem>(*this);
}

Engine::~Engine() {
    // Tear down in reverse: every object's destroy steps run while the services still exist.
    for (GameObject* root : std::vector<GameObject*>(roots_)) DestroyNow(root);
    FreeDestroyed();
    eventSystem_.reset();
    tweens_.reset();
    scenes_.reset();
    resources_.reset();
    buriedComponents_.clear();
    objects_.clear();
    physics_.reset();  // after the objects: their components let go of bodies as they are destroyed
    ObjectRegistry::Current() = previousRegistry_;
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

double Engine::realtimeSinceStartup() const { return static_cast<double>(NowTicks() - startTicks_) * 1e-9; }

void Engine::SetScreenSize(int width, int height) {
    options_.screenWidth = width;
    options_.screenHeight = height;
}

void Engine::SetStage(FrameStage stage, std::function<void(float)> step) {
    stages_[static_cast<size_t>(stage)] = std::move(step);
}

void Engine::RunStage(FrameStage stage, float dt) {
    if (auto& step = stages_[static_cast<size_t>(stage)]) step(dt);
}

void Engine::Tick(float dt) {
    ++frameCount_;
    deltaTime_ = dt;
    time_ += dt;

    mainThread_.Drain();
    scenes_->CompletePendingLoad();

    input_.BeginFrame(options_.screenHeight);
    physics_->Simulate(dt);
    eventSystem_->Step();
    physics_->TapColliders(input_);
    RunStartSteps();
    RunUpdateSteps();
    scheduler_.Advance(time_, frameCount_);
    tweens_->Advance(dt);
    FreeDestroyed();
    RunGuiSteps();
    RunStage(FrameStage::Render, dt);
}

void Engine::RunStartSteps() {
    // Only components created before this frame take their first-frame step now; those still
    // disabled or inactive keep waiting.
    std::vector<Ref<Component>> waiting;
    std::vector<Ref<Component>> due;
    for (auto& ref : pendingStart_) {
        Component* c = ref.Get();
        if (!c) continue;
        if (c->createdFrame_ < frameCount_ && c->isActiveAndEnabled())
            due.push_back(ref);
        else
            waiting.push_back(ref);
    }
    pendingStart_ = std::move(waiting);
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) {
            if (c && !c->started_) pendingStart_.push_back(ref);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdateSteps() {
    const size_t count = updateOrder_.size();
    size_t dead = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateOrder_[i].Get();
        if (!c) {
            ++dead;
            continue;
        }
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    if (dead > updateOrder_.size() / 4)
        std::erase_if(updateOrder_, [](const Ref<Component>& r) { return !r; });
}

void Engine::RunGuiSteps() {
    const size_t count = updateOrder_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = updateOrder_[i].Get(); c && c->started_ && c->isActiveAndEnabled()) c->OnGUI();
}

GameObject* Engine::NewObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->transform_.children_.push_back(raw);
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

void Engine::RegisterComponent(Component* component) {
    component->createdFrame_ = frameCount_;
    updateOrder_.emplace_back(component);
    pendingStart_.emplace_back(component);
}

void Engine::QueueDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::Bury(std::unique_ptr<Component> component) { buriedComponents_.push_back(std::move(component)); }

std::vector<GameObject*>& Engine::SiblingsOf(GameObject* object) {
    GameObject* parent = object->transform_.parent_;
    return parent ? parent->transform_.children_ : roots_;
}

void Engine::DestroyNow(GameObject* object) {
    if (!object->IsAlive()) return;
    if (object->activeInHierarchy()) {
        object->activeSelf_ = false;  // disable steps below see the object inactive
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

void Engine::FreeDestroyed() {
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

void Engine::DestroySceneObjects() {
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->dontDestroyOnLoad_) DestroyNow(root);
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (auto& o : objects_)
        if (o->IsAlive()) all.push_back(o.get());
    return all;
}
