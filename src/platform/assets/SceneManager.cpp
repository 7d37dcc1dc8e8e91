/*
 * Switches scenes, either at once or on a later frame. LoadSceneAsync loads the asset right away
 * and queues only the switch; CompletePendingLoad later runs queued switches in request order
 * through LoadScene, then finishes each operation, which fires its callbacks.
 */
#include "platform/assets/SceneManager.h"

#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Printable.h"
#include "platform/core/Service.h"
#include "platform/core/World.h"

void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (done_)
        fn();
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
    // Set before the callbacks run, so one that calls OnCompleted again is served immediately
    // instead of joining a list already taken.
    done_ = true;
    auto calls = std::move(completed_);
    for (auto& call : calls) call();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Service<Resources>::Get().LoadScene(name)) {
        Debug::LogError("SceneManager: scene '" + Printable(name) + "' cannot be loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({std::string(name), operation, World::Current().frameCount()});
    return operation;
}

bool SceneManager::LoadScene(std::string_view name) {
    const Prefab* scene = Service<Resources>::Get().LoadScene(name);
    if (!scene) {
        Debug::LogError("SceneManager: scene '" + Printable(name) + "' cannot be loaded");
        return false;
    }
    // Comes after the null check, so a failed load leaves the current scene standing.
    World::Current().DestroySceneObjects();
    active_ = std::string(name);
    InstantiateSceneObjects(*scene);
    return true;
}

void SceneManager::CompletePendingLoad() {
    const int64_t frame = World::Current().frameCount();
    // A request made in frame 10 waits until frame 11; one queued during this loop carries the
    // current frame and ends it.
    while (!pending_.empty() && pending_.front().requestedFrame < frame) {
        Pending next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        LoadScene(next.name);
        next.operation->Finish();
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    return Service<SceneManager>::Get().LoadSceneAsync(name);
}

std::string SceneManager::ActiveSceneName() { return Service<SceneManager>::Get().activeSceneName(); }
