// Delayed calls for code that is not a scene component: WaitTime runs a callback after a number of
// seconds of game time. The routines run on a private host component, on a scene object
// "WaitTimeManager" of its own that survives scene loads, made the first time a game session
// needs it.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class WaitTimeManager {
public:
    /// Calls callback (if set) once, time seconds of game time from now. Returns the routine's handle.
    static RoutineHandle WaitTime(float time, std::function<void()> callback);
    /// Stops the routine of handle (its callback will not run) and sets handle to none; does
    /// nothing when handle is none.
    static void CancelWait(RoutineHandle& handle);

    /// The host's own routine control, for callers with routines of their own.
    static RoutineHandle StartCoroutine(Routine routine);
    static void StopCoroutine(RoutineHandle handle);
    static void StopAllCoroutines();

private:
    /// Host of the routines; stops all of them when it is disabled.
    class TaskBehaviour : public Component {
    public:
        void OnDisable() override { StopAllCoroutines(); }
    };

    /// The host, made on first use.
    static TaskBehaviour& Task();
    static Routine WaitRoutine(float time, std::function<void()> callback);

    /// The session's host.
    struct Host {
        Ref<TaskBehaviour> m_Task;
    };
};
