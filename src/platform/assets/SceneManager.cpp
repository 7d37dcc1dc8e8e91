#include "platform/assets/SceneManager.h"

#include "platform/Engine.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"

void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (done_)
        fn();
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
    done_ = true;
    auto calls = std::move(completed_);
    for (auto& call : calls) call();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    Engine& engine = Engine::Current();
    if (!engine.resources().LoadScene(name)) {
        Debug::LogError("SceneManager: scene '" + std::string(name) + "' cannot be loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({std::string(name), operation, engine.frameCount()});
    return operation;
}

bool SceneManager::LoadScene(std::string_view name) {
    Engine& engine = Engine::Current();
    const Prefab* scene = engine.resources().LoadScene(name);
    if (!scene) {
        Debug::LogError("SceneManager: scene '" + std::string(name) + "' cannot be loaded");
        return false;
    }
    engine.DestroySceneObjects();
    active_ = std::string(name);
    InstantiateSceneObjects(*scene);
    return true;
}

void SceneManager::CompletePendingLoad() {
    const int frame = Engine::Current().frameCount();
    while (!pending_.empty() && pending_.front().requestedFrame < frame) {
        Pending next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        LoadScene(next.name);
        next.operation->Finish();
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    return Engine::Current().scenes().LoadSceneAsync(name);
}

std::string SceneManager::ActiveSceneName() { return Engine::Current().scenes().activeSceneName(); }
