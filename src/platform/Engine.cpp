/*
 * Owns the platform's subsystems and advances them in a fixed order. The constructor builds them
 * and publishes them through Service, where other code finds them, and the destructor withdraws
 * them again. SplitFrame cuts a long frame into equal parts and Tick runs one such part: game
 * steps run in each part, while GUI steps and rendering wait for the last. One engine may exist at
 * a time, reached through Current().
 */
#include "platform/Engine.h"

#include <cassert>
#include <cmath>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioDriver.h"
#include "platform/core/Service.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace {
Engine* current = nullptr;
}  // namespace

// world_ reads options_ because the parameter has been moved from, so options_ must be declared
// before world_ in the class.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      world_(options_.seed, options_.screenWidth, options_.screenHeight, options_.framesPlayed) {
    assert(!current && "only one engine may run at a time");
    current = this;
    RegisterPlatformComponents();
    resources_ = std::make_unique<Resources>(options_.assetsDir);
    scenes_ = std::make_unique<SceneManager>();
    tweens_ = std::make_unique<TweenEngine>();
    physics_ = std::make_unique<PhysicsWorld>();
    eventSystem_ = std::make_unique<EventSystem>(world_, input_);
    Service<InputState>::Install(&input_);
    Service<Resources>::Install(resources_.get());
    Service<SceneManager>::Install(scenes_.get());
    Service<TweenEngine>::Install(tweens_.get());
    Service<PhysicsWorld>::Install(physics_.get());
    Service<EventSystem>::Install(eventSystem_.get());
    // Sounds keep their timeline in game time until the app or a test installs a driver over it.
    fallbackAudio_ = std::make_unique<HeadlessAudioDriver>();
    fallbackAudioInstalled_.emplace(fallbackAudio_.get());
}

Engine::~Engine() {
    // Tear down in reverse: every object's destroy steps run while the services still exist, and
    // the physics world goes last, as components let go of their bodies when they are destroyed.
    world_.DestroyAllObjects();
    Service<EventSystem>::Install(nullptr);
    Service<TweenEngine>::Install(nullptr);
    Service<SceneManager>::Install(nullptr);
    Service<Resources>::Install(nullptr);
    Service<InputState>::Install(nullptr);
    Service<PhysicsWorld>::Install(nullptr);
    eventSystem_.reset();
    tweens_.reset();
    scenes_.reset();
    resources_.reset();
    physics_.reset();
    // Cleared last, so Current() still works in destroy steps.
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetScreenSize(int width, int height) {
    options_.screenWidth = width;
    options_.screenHeight = height;
    world_.SetScreenSize(width, height);
}

void Engine::SetStage(FrameStage stage, std::function<void(float)> step) {
    stages_[static_cast<size_t>(stage)] = std::move(step);
}

void Engine::RunStage(FrameStage stage, float dt) {
    // A stage with no step set is skipped.
    if (auto& step = stages_[static_cast<size_t>(stage)]) step(dt);
}

FrameSplit Engine::SplitFrame(float frameTime) {
    if (frameTime <= kLongestFrame) return {1, frameTime};
    int count = static_cast<int>(std::ceil(frameTime / kLongestFrame));
    if (frameTime / static_cast<float>(count) > kLongestFrame) ++count;  // the quotient rounded down
    return {count, frameTime / static_cast<float>(count)};
}

void Engine::Tick(float dt, FramePart part) {
    // The real clock is read once per frame, at part 0, so the parts must run in order from 0.
    if (part.index == 0) {
        lastFrameTimeTakenAt_ = frameTimeTakenAt_;
        frameTimeTakenAt_ = world_.realtimeSinceStartup();
    }
    const double partOfRealTime = (frameTimeTakenAt_ - lastFrameTimeTakenAt_) / part.count;
    // Spreads the real time since the last frame over the parts: from 10.0 to 10.3 in 3 parts,
    // they get 10.1, 10.2 and 10.3.
    world_.BeginFrame(dt, frameTimeTakenAt_ - (part.count - 1 - part.index) * partOfRealTime);
    world_.mainThread().Drain();
    scenes_->CompletePendingLoad();

    input_.BeginFrame(options_.screenHeight);
    physics_->Simulate(dt);
    eventSystem_->Step();
    physics_->TapColliders(input_);
    world_.RunStartSteps();
    world_.RunUpdateSteps();
    world_.RunRoutines();
    tweens_->Advance(dt);
    world_.FreeDestroyed();
    if (!part.last()) return;
    world_.RunGuiSteps();
    RunStage(FrameStage::Render, dt);
}
