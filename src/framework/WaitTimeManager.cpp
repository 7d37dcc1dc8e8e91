/*
 * Runs delayed callbacks and other routines on one host component per game session. Every public
 * call reaches the host through Task, except CancelWait with an empty handle.
 */
#include "framework/WaitTimeManager.h"

#include "framework/GameSession.h"
#include "platform/core/GameObject.h"

WaitTimeManager::TaskBehaviour& WaitTimeManager::Task() {
    Ref<TaskBehaviour>& task = GameSession::Of<Host>().m_Task;
    // Also true when the earlier host was destroyed, in which case a new one is made.
    if (!task) {
        GameObject* host = GameObject::Create("WaitTimeManager");
        DontDestroyOnLoad(host);
        task = Ref<TaskBehaviour>(host->AddComponent<TaskBehaviour>());
    }
    return *task;
}

// The callback is taken by value so that it lives in the coroutine while the wait is suspended.
Routine WaitTimeManager::WaitRoutine(float time, std::function<void()> callback) {
    co_await WaitForSeconds(time);
    if (callback) callback();
}

RoutineHandle WaitTimeManager::WaitTime(float time, std::function<void()> callback) {
    return Task().StartCoroutine(WaitRoutine(time, std::move(callback)));
}

void WaitTimeManager::CancelWait(RoutineHandle& handle) {
    if (!handle) return;
    Task().StopCoroutine(handle);
    handle = {};
}

RoutineHandle WaitTimeManager::StartCoroutine(Routine routine) {
    return Task().StartCoroutine(std::move(routine));
}

void WaitTimeManager::StopCoroutine(RoutineHandle handle) {
    Task().StopCoroutine(handle);
}

// Pending WaitTime callbacks share this host, so they are dropped too.
void WaitTimeManager::StopAllCoroutines() {
    Task().StopAllCoroutines();
}
