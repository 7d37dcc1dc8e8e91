/*
 * Keeps two lists, coroutines and delayed calls, and works through both in Advance. Start runs a
 * routine at once up to its first wait; the awaiter leaves that wait in the promise, where Advance
 * reads it on later frames. Stopping and cancelling only set flags, and Compact erases flagged
 * entries at the end of Advance, so running code can end itself or others without upsetting the
 * loops.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace {
// Frame times are sums of float steps: a wait of 0.5 s started at t must resume at t + 0.5 even
// when the sum lands a hair below it.
constexpr double kTimeSlack = 1e-6;

// Run sets these just before resuming, because await_suspend receives only the coroutine handle
// and needs the time and frame to work out when the wait ends.
thread_local double currentNow = 0;
thread_local int64_t currentFrame = 0;
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Seconds, currentNow + seconds, currentFrame, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Frame, 0, currentFrame, {}};
}

void Scheduler::Run(RoutineEntry& entry, double now, int64_t frame) {
    currentNow = now;
    currentFrame = frame;
    // Clears the finished wait first, as the routine writes its next one while it runs.
    entry.routine.Wait() = {};
    entry.routine.Resume();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine, double now, int64_t frame) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{nextId_++, Ref<Component>(owner), owner,
                                                             std::move(routine)});
    // The entry lives on the heap, so this reference holds even if the routine starts another and
    // the vector reallocates.
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    Run(e, now, frame);
    if (e.routine.Done()) e.stopped = true;
    return {e.id};
}

void Scheduler::Stop(RoutineHandle handle) {
    // Only flagged: the routine may be stopping itself, and a coroutine must not be destroyed
    // while it runs.
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
}

void Scheduler::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e->ownerKey == owner) e->stopped = true;
}

void Scheduler::Invoke(Component* owner, std::function<void()> fn, double due, float rate, std::string name) {
    invokes_.push_back(std::make_unique<InvokeEntry>(
        InvokeEntry{Ref<Component>(owner), owner, std::move(fn), due, rate, std::move(name)}));
}

void Scheduler::CancelInvokes(const Component* owner, std::string_view name) {
    // An empty name matches all calls of the owner.
    for (auto& e : invokes_)
        if (e->ownerKey == owner && (name.empty() || e->name == name)) e->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& e) {
        return !e->cancelled && e->ownerKey == owner && (name.empty() || e->name == name);
    });
}

void Scheduler::Advance(double now, int64_t frame) {
    // Entries added while advancing wait for the next frame.
    const size_t routineCount = routines_.size();
    // Indexed rather than iterated, since a resumed routine may append to the vector.
    for (size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped) continue;
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        const RoutineWait& w = e.routine.Wait();
        bool resume = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame:
                resume = frame > w.afterFrame;
                break;
            case RoutineWait::Kind::Seconds:
                // Even a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest.
                resume = frame > w.afterFrame && now + kTimeSlack >= w.until;
                break;
            case RoutineWait::Kind::Async:
                // No frame check here: the first Advance that finds the result ready resumes the
                // routine.
                resume = w.ready && w.ready();
                break;
        }
        if (!resume) continue;
        Run(e, now, frame);
        if (routines_[i]->routine.Done()) routines_[i]->stopped = true;
    }

    const size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->cancelled) continue;
        if (!e->owner) {
            e->cancelled = true;
            continue;
        }
        if (now + kTimeSlack < e->due) continue;
        // Stepping from the due time, not from now, avoids drift: due 1.0 at rate 0.5, fired at
        // 1.2, is next due at 1.5. An entry fires at most once per Advance, so a late one catches
        // up over the following frames.
        if (e->rate > 0)
            e->due += e->rate;
        else
            e->cancelled = true;
        auto fn = e->fn;  // the call may cancel (and so end) its own entry
        fn();
    }
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(routines_, [](const auto& e) { return e->stopped; });
    std::erase_if(invokes_, [](const auto& e) { return e->cancelled; });
}

int Scheduler::RoutineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}
