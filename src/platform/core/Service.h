// The running instance of an engine service (physics, tweens, resources, scenes, input...). The
// engine that owns a service installs it here at start-up, so that components and facades reach
// their service without reaching the engine.
#pragma once

#include <cassert>

template <typename T>
class Service {
public:
    static T& Get() {
        assert(instance_ && "the service is not installed");
        return *instance_;
    }
    static bool Installed() { return instance_ != nullptr; }
    /// Installs instance (none to uninstall); gives back the one it replaces.
    static T* Install(T* instance) {
        T* previous = instance_;
        instance_ = instance;
        return previous;
    }

private:
    static inline T* instance_ = nullptr;
};
