// Work that other threads hand to the main loop. A service that starts background work takes a
// work ticket first and posts its completion with it; the headless runner waits until no ticket
// is outstanding before it advances game time, so a scripted run does not depend on machine speed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    /// Marks the start of background work whose completion will be posted.
    void BeginWork();
    /// Posts a completion of work begun with BeginWork (thread-safe).
    void PostCompletion(std::function<void()> fn);
    /// Posts a call with no outstanding work attached (thread-safe).
    void Post(std::function<void()> fn);

    /// Runs every call posted so far, in posting order, on the calling (main) thread.
    void Drain();
    /// Blocks until no begun work is outstanding or the timeout passes; true when idle.
    bool WaitIdle(std::chrono::milliseconds timeout);
    int Outstanding() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<std::function<void()>> posted_;
    int outstanding_ = 0;
};
