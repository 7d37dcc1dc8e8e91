// A service component found or made on first use, under a lock, on a scene object that does not
// survive scene loads: after a scene change the next access finds or makes a new one. The handle
// is kept by the game session.
#pragma once

#include <mutex>
#include <string>

#include "framework/GameSession.h"
#include "platform/core/Debug.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"

template <typename T>
class MMOSingleton : public Component {
public:
    static T* Instance() {
        Ref<T>& instance = GameSession::Of<Slot>()._instance;
        if (instance) return instance.Get();
        std::lock_guard lock(SyncObject);
        std::vector<T*> found = FindObjectsOfType<T>();
        Ref<T> made = found.empty() ? Ref<T>() : Ref<T>(found.front());
        if (!made) {
            GameObject* host = GameObject::Create("(singleton)" + std::string(T::TypeName()));
            made = Ref<T>(host->AddComponent<T>());
            if (!made) Debug::LogError("SingletonOfMono<" + std::string(T::TypeName()) + "> 添加错误！");
        }
        GameSession::Of<Slot>()._instance = made;
        return made.Get();
    }

    static inline std::mutex SyncObject;

protected:
    MMOSingleton() = default;

private:
    /// The session's handle.
    struct Slot {
        Ref<T> _instance;
    };
};
