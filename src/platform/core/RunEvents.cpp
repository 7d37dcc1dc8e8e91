/*
 * Collects run events in one process-wide list until Take hands them over. The mutex guards both
 * the list and the recording flag, so each call sees the two in step.
 */
#include "platform/core/RunEvents.h"

#include <mutex>

#include "platform/core/World.h"

namespace {
struct State {
    std::mutex mutex;
    bool recording = false;
    std::vector<RunEvent> events;
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

void RunEvents::Record(std::string kind, OrderedJson fields) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!s.recording) return;
    // Without a current World the event is stamped 0.
    const double t = World::HasCurrent() ? World::Current().time() : 0.0;
    s.events.push_back({t, std::move(kind), std::move(fields)});
}

bool RunEvents::Recording() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.recording;
}

void RunEvents::SetRecording(bool on) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.recording = on;
    // Switching off drops events not yet taken.
    if (!on) s.events.clear();
}

std::vector<RunEvent> RunEvents::Take() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    std::vector<RunEvent> taken;
    // The swap empties the list and leaves recording as it was.
    taken.swap(s.events);
    return taken;
}
