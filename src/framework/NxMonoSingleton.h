// A service component on a scene object of its own, found or made on first use and kept across
// scene loads.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"

template <typename T>
class NxMonoSingleton : public Component {
public:
    static T* Instance() {
        if (!IsCreate) CreateInstance();
        return sInstance.Get();
    }

    /// The instance if there is one, without making it (for tools such as state dumps).
    static T* Existing() { return sInstance.Get(); }

    static void CreateInstance() {
        if (IsCreate) return;
        IsCreate = true;
        std::vector<T*> found = FindObjectsOfType<T>();
        if (found.size() == 1) {
            sInstance = Ref<T>(found.front());
            found.front()->gameObject().SetName(T::TypeName());
            DontDestroyOnLoad(&found.front()->gameObject());
            return;
        }
        for (T* extra : found) Destroy(&extra->gameObject());
        GameObject* host = GameObject::Create(T::TypeName());
        T* component = host->AddComponent<T>();
        sInstance = Ref<T>(component);
        DontDestroyOnLoad(host);
    }

    static void ReleaseInstance() {
        if (T* instance = sInstance.Get()) Destroy(&instance->gameObject());
        sInstance = nullptr;
        IsCreate = false;
    }

    /// Process-wide state back to its start, for tests that begin a new engine.
    static void ForgetInstance() {
        sInstance = nullptr;
        IsCreate = false;
    }

    void Awake() override {
        if (sInstance) return;
        sInstance = Ref<T>(static_cast<T*>(this));
        IsCreate = true;
        Init();
    }
    void OnDestroy() override {
        sInstance = nullptr;
        IsCreate = false;
    }

protected:
    virtual void Init() {}

    static inline Ref<T> sInstance;
    static inline bool IsCreate = false;
};
