#include "framework/WaitTimeManager.h"

#include "platform/core/GameObject.h"

WaitTimeManager::TaskBehaviour& WaitTimeManager::Task() {
    if (!m_Task) {
        GameObject* host = GameObject::Create("WaitTimeManager");
        DontDestroyOnLoad(host);
        m_Task = Ref<TaskBehaviour>(host->AddComponent<TaskBehaviour>());
    }
    return *m_Task;
}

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

RoutineHandle WaitTimeManager::StartCoroutine(Routine routine) { return Task().StartCoroutine(std::move(routine)); }

void WaitTimeManager::StopCoroutine(RoutineHandle handle) { Task().StopCoroutine(handle); }

void WaitTimeManager::StopAllCoroutines() { Task().StopAllCoroutines(); }

void WaitTimeManager::ForgetHost() { m_Task = nullptr; }
