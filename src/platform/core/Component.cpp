/*
 * Runs the enable and disable steps when a component's flag changes, and hands its routines and
 * delayed calls to the current world's scheduler under the component's own pointer. That pointer
 * is how they are later stopped as a group, here or when GameObject deactivates or removes the
 * component.
 */
#include "platform/core/Component.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so on an inactive object the change waits: GameObject reads it
    // on activation and runs OnEnable then.
    if (!IsAlive() || !owner_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableStepDone_) {
        // Set before the step runs, so that a nested activation or SetEnabled inside OnEnable does
        // not run it twice.
        enableStepDone_ = true;
        OnEnable();
    } else if (!enabled && enableStepDone_) {
        enableStepDone_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // A routine is stopped when its object goes inactive, so an inactive object cannot start one.
    if (!IsAlive() || !owner_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner_->name() +
                        "' is inactive");
        return {};
    }
    World& world = World::Current();
    return world.scheduler().Start(this, std::move(routine), world.time(), world.frameCount());
}

void Component::StopCoroutine(RoutineHandle handle) { World::Current().scheduler().Stop(handle); }

void Component::StopAllCoroutines() { World::Current().scheduler().StopRoutinesOf(this); }

void Component::Invoke(std::function<void()> fn, float delay, std::string name) {
    World& world = World::Current();
    // The due time is absolute: a delay of 0.5 at world time 12 is due at 12.5. The 0 stands where
    // InvokeRepeating passes its rate and means a single call.
    world.scheduler().Invoke(this, std::move(fn), world.time() + delay, 0.0f, std::move(name));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string name) {
    World& world = World::Current();
    // A rate of zero or less becomes 0, which makes this the same request as Invoke: one call and
    // no repeats.
    world.scheduler().Invoke(this, std::move(fn), world.time() + delay, rate > 0 ? rate : 0.0f,
                              std::move(name));
}

void Component::CancelInvoke(std::string_view name) { World::Current().scheduler().CancelInvokes(this, name); }

bool Component::IsInvoking(std::string_view name) const {
    return World::Current().scheduler().IsInvoking(this, name);
}
