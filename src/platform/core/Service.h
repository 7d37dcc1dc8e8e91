// The running instance of a service (physics, tweens, resources, the save-data store, the HTTP
// client...). Whoever owns a service installs it here, so that components and facades reach their
// service without reaching its owner. A kind of service may declare what stands in while none is
// installed (MissingService), so that every facade treats a missing service the same way.
#pragma once

#include <cassert>
#include <concepts>
#include <memory>

#include "platform/core/Debug.h"

/// What the game gets from a kind of service while none is installed. A kind that has a stand-in
/// specialises this next to its interface with
///   static constexpr const char* kError;  // the one error line a missing service logs (or nullptr)
///   static T& Fallback();                 // the stand-in: does the least harmful thing
/// A kind without one (the engine's own parts) must be installed before it is used.
template <typename T>
struct MissingService {};

template <typename T>
concept HasServiceFallback = requires {
    { MissingService<T>::Fallback() } -> std::same_as<T&>;
    MissingService<T>::kError;
};

template <typename T>
class Service {
public:
    /// The installed instance; while none is, the kind's stand-in (after logging its error line
    /// once, until one is installed again).
    static T& Get() {
        if constexpr (HasServiceFallback<T>) {
            if (instance_) return *instance_;
            if constexpr (MissingService<T>::kError != nullptr) {
                if (!reportedMissing_) Debug::LogError(MissingService<T>::kError);
                reportedMissing_ = true;
            }
            return MissingService<T>::Fallback();
        } else {
            assert(instance_ && "the service is not installed");
            return *instance_;
        }
    }
    static bool Installed() { return instance_ != nullptr; }
    /// Installs instance (none to uninstall); gives back the one it replaces. Not owned.
    static T* Install(T* instance) {
        T* previous = instance_;
        instance_ = instance;
        reportedMissing_ = false;
        return previous;
    }

private:
    static inline T* instance_ = nullptr;
    static inline bool reportedMissing_ = false;
};

/// Installs a service (or none) for its own lifetime, then puts back the one it replaced.
template <typename T>
class ServiceInstall {
public:
    explicit ServiceInstall(T* instance) : previous_(Service<T>::Install(instance)) {}
    ~ServiceInstall() { Service<T>::Install(previous_); }
    ServiceInstall(const ServiceInstall&) = delete;
    ServiceInstall& operator=(const ServiceInstall&) = delete;

private:
    T* previous_;
};

/// A service owned and installed for its lifetime as the kind T: installed once made, uninstalled
/// before it is destroyed.
template <typename T, typename Impl = T>
class OwnedService {
public:
    explicit OwnedService(std::unique_ptr<Impl> instance)
        : instance_(std::move(instance)), install_(instance_.get()) {}

    Impl& operator*() const { return *instance_; }
    Impl* operator->() const { return instance_.get(); }

private:
    std::unique_ptr<Impl> instance_;
    ServiceInstall<T> install_;
};
