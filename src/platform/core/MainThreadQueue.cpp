/*
 * Counts begun work and collects posted calls under one mutex, so a completion enters the queue in
 * the same step that lowers the count, and an idle queue may still need a Drain.
 */
#include "platform/core/MainThreadQueue.h"

void MainThreadQueue::BeginWork() {
    std::lock_guard lock(mutex_);
    ++outstanding_;
}

void MainThreadQueue::PostCompletion(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(fn));
        if (outstanding_ > 0) --outstanding_;
    }
    idle_.notify_all();
}

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        calls.swap(posted_);
    }
    // The lock is released by now, so a call may post again; that new call waits for the next
    // Drain.
    for (auto& call : calls) call();
}

bool MainThreadQueue::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return outstanding_ == 0; });
}

int MainThreadQueue::Outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}
