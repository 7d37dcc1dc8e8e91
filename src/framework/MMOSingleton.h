// A service component found or made on first use, under a lock, on a scene object that does not
// survive scene loads: after a scene change the next access finds or makes a new one.
#pragma once

#include <mutex>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"

template <typename T>
class MMOSingleton : public Component {
public:
    static T* Instance() {
        if (_instance) return _instance.Get();
        std::lock_guard lock(SyncObject);
        std::vector<T*> found = FindObjectsOfType<T>();
        _instance = found.empty() ? Ref<T>() : Ref<T>(found.front());
        if (!_instance) {
            GameObject* host = GameObject::Create("(singleton)" + std::string(T::TypeName()));
            _instance = Ref<T>(host->AddComponent<T>());
            if (!_instance) Debug::LogError("SingletonOfMono<" + std::string(T::TypeName()) + "> 添加错误！");
        }
        return _instance.Get();
    }

    static inline std::mutex SyncObject;

    /// Process-wide state back to its start, for tests that begin a new engine (the old handle
    /// would otherwise resolve against the new engine's objects).
    static void ForgetInstance() { _instance = nullptr; }

protected:
    MMOSingleton() = default;
    static inline Ref<T> _instance;
};
