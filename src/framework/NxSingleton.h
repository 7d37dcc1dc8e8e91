// A plain service object made on first use and kept for the rest of its game session.
#pragma once

#include <memory>

#include "framework/GameSession.h"

template <typename T>
class NxSingleton {
public:
    static T& Instance() {
        Slot& slot = GameSession::Of<Slot>();
        if (!slot.IsCreate) CreateInstance(slot);
        return *slot.sInstance;
    }
    /// The instance if it has been made, without making it (for tools such as state dumps).
    static T* Existing() {
        const Slot* slot = GameSession::Existing<Slot>();
        return slot ? slot->sInstance.get() : nullptr;
    }
    /// Drops the instance; the next Instance() makes a fresh one.
    static void ReleaseInstance() {
        Slot* slot = GameSession::Existing<Slot>();
        if (!slot) return;
        slot->sInstance.reset();
        slot->IsCreate = false;
    }

protected:
    NxSingleton() = default;

private:
    /// The session's instance.
    struct Slot {
        std::unique_ptr<T> sInstance;
        bool IsCreate = false;
    };

    static void CreateInstance(Slot& slot) {
        if (slot.IsCreate) return;
        // Marked created before T's constructor runs, so that the constructor may reach Instance().
        slot.IsCreate = true;
        slot.sInstance.reset(new T());
    }
};
