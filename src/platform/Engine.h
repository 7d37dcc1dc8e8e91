// The engine: owns the world of scene objects (core/) and the services above it (assets, physics,
// UI events, input, tweens), installs each service where its components find it, and runs one
// frame at a time in a fixed order:
//   1. input  2. physics  3. UI events, then taps on colliders  4. first-frame steps
//   5. every-frame steps  6. routines, delayed calls, tweens  7. free destroyed objects, render.
// The physics world, the UI event system, the scheduler and the tweens are the engine's own; the
// driver that draws plugs into the render stage, and the scene layer never asks which it is.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Service.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

class AudioDriver;
class EventSystem;
class PhysicsWorld;
class Resources;
class SceneManager;
class TweenEngine;

/// Registers the engine's own component types (camera, sprites, UI...) by the names templates and
/// scenes use. Idempotent.
void RegisterPlatformComponents();

struct EngineOptions {
    int screenWidth = 750;
    int screenHeight = 1334;
    uint32_t seed = 1;
    std::string assetsDir = MITOSIS_ASSETS_DIR;
    bool headless = true;
    /// The frame count to start from: 0, but a test of a long run's count can start it high.
    int64_t framesPlayed = 0;
};

/// The stages where drivers hook into the frame.
enum class FrameStage { Render, Count };

/// A frame time cut into frames the game is played in: `count` frames of `each` seconds.
struct FrameSplit {
    int count = 1;
    float each = 0;
};

/// Which of the frames cut from one frame time a frame is: the `index`-th (from 0) of `count`.
struct FramePart {
    int index = 0;
    int count = 1;
    bool last() const { return index == count - 1; }
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Exactly one exists at a time.
    static Engine& Current();
    static bool HasCurrent();

    /// The longest frame the game is played in, seconds: 1/30 s and 5 % more, so that a window held
    /// to 30 frames a second, whose waits overshoot a little, does not cut its frames in two. The
    /// game's per-frame rules want short frames: a new ball grows in over about ten frames, and
    /// falls all the while.
    static constexpr float kLongestFrame = 0.035f;
    /// Cuts a frame time (a window's wall-clock frame, a headless run's fixed one) into the fewest
    /// frames of equal length no longer than kLongestFrame; a frame time within it stays whole.
    static FrameSplit SplitFrame(float frameTime);

    /// Runs one frame of dt seconds of game time. A frame that is not the last part of its frame
    /// time is not drawn: it runs no GUI steps and no render stage. The game's real-time clock
    /// reads, all through a frame, the moment its frame time was taken (when its first part began);
    /// the parts before the last read as if they had been played evenly over the real time since
    /// the previous frame time was taken.
    void Tick(float dt, FramePart part = {});

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    void SetScreenSize(int width, int height);

    World& world() { return world_; }

    // Time
    double time() const { return world_.time(); }
    float deltaTime() const { return world_.deltaTime(); }
    int64_t frameCount() const { return world_.frameCount(); }
    double realtimeSinceStartup() const { return world_.realtimeSinceStartup(); }

    std::mt19937& random() { return world_.random(); }
    InputState& input() { return input_; }
    Scheduler& scheduler() { return world_.scheduler(); }
    MainThreadQueue& mainThread() { return world_.mainThread(); }
    ObjectRegistry& registry() { return world_.registry(); }
    Resources& resources() { return *resources_; }
    SceneManager& scenes() { return *scenes_; }
    TweenEngine& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    EventSystem& eventSystem() { return *eventSystem_; }

    /// Installs a service's step for a stage (one per stage; an empty function removes it).
    void SetStage(FrameStage stage, std::function<void(float)> step);

    /// Root scene objects in scene order.
    const std::vector<GameObject*>& roots() const { return world_.roots(); }
    /// Every live scene object, for tools (dumps, drawing); order is creation order.
    std::vector<GameObject*> AllObjects() const { return world_.AllObjects(); }

private:
    void RunStage(FrameStage stage, float dt);

    EngineOptions options_;
    World world_;
    double frameTimeTakenAt_ = 0;      ///< real time when the frame time being played was taken
    double lastFrameTimeTakenAt_ = 0;  ///< and when the one before it was
    InputState input_;
    std::array<std::function<void(float)>, static_cast<size_t>(FrameStage::Count)> stages_;

    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<AudioDriver> fallbackAudio_;
    /// Put back (after every object's destroy steps) before fallbackAudio_ goes.
    std::optional<ServiceInstall<AudioDriver>> fallbackAudioInstalled_;
};
