// The engine: owns the scene tree, the object registry, time, random numbers, input and the
// scheduler, and runs one frame at a time in a fixed order:
//   1. input  2. physics  3. UI events, then taps on colliders  4. first-frame steps
//   5. every-frame steps  6. routines, delayed calls, tweens  7. free destroyed objects, render.
// The physics world, the UI event system, the scheduler and the tweens are the engine's own; the
// driver that draws plugs into the render stage, and the scene layer never asks which it is.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/input/Input.h"

class EventSystem;
class PhysicsWorld;
class Resources;
class SceneManager;
class TweenEngine;

struct EngineOptions {
    int screenWidth = 750;
    int screenHeight = 1334;
    uint32_t seed = 1;
    std::string assetsDir = MITOSIS_ASSETS_DIR;
    bool headless = true;
};

/// The stages where drivers hook into the frame.
enum class FrameStage { Render, Count };

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Exactly one exists at a time.
    static Engine& Current();
    static bool HasCurrent();

    /// Runs one frame of dt seconds of game time.
    void Tick(float dt);

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    void SetScreenSize(int width, int height);

    // Time
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    int frameCount() const { return frameCount_; }
    double realtimeSinceStartup() const;

    std::mt19937& random() { return random_; }
    InputState& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    ObjectRegistry& registry() { return registry_; }
    Resources& resources() { return *resources_; }
    SceneManager& scenes() { return *scenes_; }
    TweenEngine& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    EventSystem& eventSystem() { return *eventSystem_; }

    /// Installs a service's step for a stage (one per stage; an empty function removes it).
    void SetStage(FrameStage stage, std::function<void(float)> step);

    /// Root scene objects in scene order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Every live scene object, for tools (dumps, drawing); order is creation order.
    std::vector<GameObject*> AllObjects() const;

    /// Destroys every root object not kept across scene loads, at once (the scene loader's step).
    void DestroySceneObjects();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject*);

    GameObject* NewObject(std::string name, GameObject* parent);
    void RegisterComponent(Component* component);
    void QueueDestroy(GameObject* object);
    void Bury(std::unique_ptr<Component> component);
    /// Disable and destroy steps of a subtree, detaching it and cutting its handles.
    void DestroyNow(GameObject* object);
    void FreeDestroyed();
    void RunStartSteps();
    void RunUpdateSteps();
    void RunGuiSteps();
    void RunStage(FrameStage stage, float dt);
    std::vector<GameObject*>& SiblingsOf(GameObject* object);

    EngineOptions options_;
    ObjectRegistry registry_;
    ObjectRegistry* previousRegistry_;
    double time_ = 0;
    float deltaTime_ = 0;
    int frameCount_ = 0;
    std::mt19937 random_;
    InputState input_;
    Scheduler scheduler_;
    MainThreadQueue mainThread_;
    std::array<std::function<void(float)>, static_cast<size_t>(FrameStage::Count)> stages_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<Component>> updateOrder_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::unique_ptr<Component>> buriedComponents_;
    bool objectsFreed_ = false;

    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> eventSystem_;
    int64_t startTicks_;
};
