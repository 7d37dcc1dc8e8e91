// Runs timed routines and delayed / repeating calls on the main loop, once a frame after the
// every-frame steps. Both belong to a component and end with it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Component;

class Scheduler {
public:
    RoutineHandle Start(Component* owner, Routine routine, double now, int64_t frame);
    void Stop(RoutineHandle handle);
    /// Stops every routine of the owner (its object was deactivated or it was destroyed).
    void StopRoutinesOf(const Component* owner);

    void Invoke(Component* owner, std::function<void()> fn, double due, float rate, std::string name);
    void CancelInvokes(const Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    /// Resumes the routines whose wait is over and fires the calls that are due, in start order.
    void Advance(double now, int64_t frame);

    int RoutineCount() const;

private:
    struct RoutineEntry {
        int id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool stopped = false;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        const Component* ownerKey;
        std::function<void()> fn;
        double due;
        float rate;  // <= 0: once
        std::string name;
        bool cancelled = false;
    };

    void Run(RoutineEntry& entry, double now, int64_t frame);
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    int nextId_ = 1;
};
