/*
 * Changes scenes in two steps: ChangeScene empties the pools and starts an asynchronous load, then
 * repeated Update calls report progress until the load is done. The two share asyncOperation,
 * which is none whenever no load is being watched.
 */
#include "framework/NxSceneMgr.h"

#include <sstream>

#include "framework/NxPoolMgr.h"
#include "platform/core/Debug.h"
#include "platform/core/Service.h"

NxSceneMgr::NxSceneMgr() {
    if (Service<SceneManager>::Installed()) curSceneName = SceneManager::ActiveSceneName();
}

bool NxSceneMgr::ChangeScene(const std::string& sceneName, std::function<void(const std::string&)> action) {
    // Stored before the name check, so a refused call still replaces the action of a load in
    // progress.
    mAction = std::move(action);
    if (curSceneName == sceneName) return false;
    Clear();
    curSceneName = sceneName;
    asyncOperation = SceneManager::LoadAsync(sceneName);
    return true;
}

void NxSceneMgr::Update() {
    if (!asyncOperation) return;
    if (asyncOperation->isDone()) {
        // Templates stay loaded for reuse, so there is nothing to unload here.
        asyncOperation = nullptr;
        if (mAction) mAction(curSceneName);
        return;
    }
    // Without listeners the progress is not logged either.
    if (sceneLoadingUpdate.empty()) return;
    const float progress = asyncOperation->progress();
    sceneLoadingUpdate.Invoke(progress);
    std::ostringstream line;
    line << "=======asyncOperation.progress========" << progress;
    Debug::Log(line.str());
}

void NxSceneMgr::Clear() {
    asyncOperation = nullptr;
    NxPoolMgr::Instance()->Clear();
}
