// The world the scene objects live in: the object registry, the scene tree's roots, the clock,
// the seeded random numbers, the scheduler of timed routines and the main-thread queue, and the
// lifecycle steps that every component goes through. Objects and components reach it through
// World::Current(); the engine owns it and runs its steps in the frame order.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"

class Component;
class GameObject;

class World {
public:
    /// `framesPlayed`: the frame count to go on from (0 for a new game; tests start high).
    World(uint32_t seed, int screenWidth, int screenHeight, int64_t framesPlayed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running engine. Exactly one exists at a time.
    static World& Current() {
        assert(current_ && "no world is running");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // Clock
    /// Starts a frame of dt seconds of game time: counts it, advances the game time and sets the
    /// frame's real time (seconds since the world started).
    void BeginFrame(float dt, double realtime);
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    /// Frames begun so far; 64 bits, as short frames add up (2^31 frames of 0.1 ms are 60 hours).
    int64_t frameCount() const { return frameCount_; }
    /// The wall clock now, seconds since the world started.
    double realtimeSinceStartup() const;
    /// The real time the frame under way was given when it began.
    double frameRealtime() const { return frameRealtime_; }

    /// Frames a second the game asks the window to hold to; 0 (the default) leaves pacing to the
    /// display. Headless runs keep their fixed frame time whatever it says.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate > 0 ? rate : 0; }

    // The screen the game draws to, in pixels.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    /// Counts re-parentings, so that what depends on an object's ancestors can tell when to look
    /// again.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    std::mt19937& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    ObjectRegistry& registry() { return registry_; }

    /// Root scene objects in scene order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Every live scene object, for tools (dumps, drawing); order is creation order.
    std::vector<GameObject*> AllObjects() const;

    // Lifecycle steps, run by the engine in its frame order.
    /// First-frame steps of the enabled components that are waiting for one, those added earlier
    /// in this frame included. Components added while these steps run wait for the next frame.
    void RunStartSteps();
    void RunUpdateSteps();
    void RunGuiSteps();
    /// Resumes the timed routines and delayed calls that are due.
    void RunRoutines();
    /// Frees the objects destroyed this frame (their destroy steps run now).
    void FreeDestroyed();

    /// Destroys every root object not kept across scene loads, at once (the scene loader's step).
    void DestroySceneObjects();
    /// Destroys every object at once (the engine's tear-down).
    void DestroyAllObjects();

private:
    friend class GameObject;
    friend class Transform;
    friend void Destroy(GameObject*);

    GameObject* NewObject(std::string name, GameObject* parent);
    void RegisterComponent(Component* component);
    void QueueDestroy(GameObject* object);
    void Bury(std::unique_ptr<Component> component);
    /// Disable and destroy steps of a subtree, detaching it and cutting its handles.
    void DestroyNow(GameObject* object);
    void MarkDestroyPending(GameObject* object);
    std::vector<GameObject*>& SiblingsOf(GameObject* object);

    static inline World* current_ = nullptr;

    ObjectRegistry registry_;
    ObjectRegistry* previousRegistry_;
    double time_ = 0;
    float deltaTime_ = 0;
    int64_t frameCount_ = 0;
    double frameRealtime_ = 0;
    int64_t startTicks_;
    int screenWidth_;
    int screenHeight_;
    int targetFrameRate_ = 0;
    std::mt19937 random_;
    Scheduler scheduler_;
    MainThreadQueue mainThread_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<Component>> updateOrder_;  ///< those with an every-frame step, in creation order
    std::vector<Ref<Component>> guiOrder_;     ///< those with a GUI step, in creation order
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startDue_;  ///< RunStartSteps' working list
    std::vector<GameObject*> destroyQueue_;
    // What an activation or deactivation visits, taken before calling any step: each call adds its
    // own at the end and takes them off when done, so that nested calls share the memory.
    std::vector<Ref<Component>> activationComponents_;
    std::vector<Ref<GameObject>> activationChildren_;
    std::vector<std::unique_ptr<Component>> buriedComponents_;
    bool objectsFreed_ = false;
    uint64_t hierarchyVersion_ = 0;
};
