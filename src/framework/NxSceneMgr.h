// The scene loader: changes the running scene by name, refusing the scene it last loaded, and
// empties the object pools before every load. Update is an optional polling step that reports
// a load's progress and runs the completion call-back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/MulticastDelegate.h"
#include "framework/NxSingleton.h"
#include "platform/assets/SceneManager.h"

class NxSceneMgr : public NxSingleton<NxSceneMgr> {
public:
    /// A progress listener: percent is the load's progress from 0 to 1.
    using SceneLoadingUpdate = MulticastDelegate<float>;

    /// The load in progress, or none.
    std::shared_ptr<AsyncOperation> asyncOperation;
    SceneLoadingUpdate sceneLoadingUpdate;

    /// Starts loading sceneName (replacing the loaded scene on a later frame) and returns true;
    /// false, starting nothing, when it is the scene last asked for. action is kept either way
    /// and runs with the scene name when Update sees the load done.
    bool ChangeScene(const std::string& sceneName, std::function<void(const std::string&)> action = {});
    /// The polling step: progress to the listeners while loading, the call-back once when done.
    void Update();

private:
    friend class NxSingleton<NxSceneMgr>;
    /// Starts from the scene the engine has open, so that a run started in the board scene does not
    /// load that scene a second time over itself.
    NxSceneMgr();

    /// Forgets the previous load and empties every object pool.
    void Clear();

    std::function<void(const std::string&)> mAction;
    std::string curSceneName;
};
