// A service component on a scene object of its own, found or made on first use and kept across
// scene loads for the rest of its game session.
#pragma once

#include <string>

#include "framework/GameSession.h"
#include "platform/core/Component.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"

template <typename T>
class NxMonoSingleton : public Component {
public:
    static T* Instance() {
        if (!GameSession::Of<Slot>().IsCreate) CreateInstance();
        return GameSession::Of<Slot>().sInstance.Get();
    }

    /// The instance if there is one, without making it (for tools such as state dumps).
    static T* Existing() {
        const Slot* slot = GameSession::Existing<Slot>();
        return slot ? slot->sInstance.Get() : nullptr;
    }

    static void CreateInstance() {
        Slot& slot = GameSession::Of<Slot>();
        if (slot.IsCreate) return;
        slot.IsCreate = true;
        std::vector<T*> found = FindObjectsOfType<T>();
        if (found.size() == 1) {
            slot.sInstance = Ref<T>(found.front());
            found.front()->gameObject().SetName(T::TypeName());
            DontDestroyOnLoad(&found.front()->gameObject());
            return;
        }
        for (T* extra : found) Destroy(&extra->gameObject());
        GameObject* host = GameObject::Create(T::TypeName());
        T* component = host->AddComponent<T>();
        slot.sInstance = Ref<T>(component);
        DontDestroyOnLoad(host);
    }

    static void ReleaseInstance() {
        Slot* slot = GameSession::Existing<Slot>();
        if (!slot) return;
        if (T* instance = slot->sInstance.Get()) Destroy(&instance->gameObject());
        slot->sInstance = nullptr;
        slot->IsCreate = false;
    }

    void Awake() override {
        Slot& slot = GameSession::Of<Slot>();
        if (slot.sInstance) return;
        slot.sInstance = Ref<T>(static_cast<T*>(this));
        slot.IsCreate = true;
        Init();
    }
    void OnDestroy() override {
        // The engine may outlive the session: its last objects go after the session has ended.
        Slot* slot = GameSession::Existing<Slot>();
        if (!slot) return;
        slot->sInstance = nullptr;
        slot->IsCreate = false;
    }

protected:
    virtual void Init() {}

private:
    /// The session's instance.
    struct Slot {
        Ref<T> sInstance;
        bool IsCreate = false;
    };
};
