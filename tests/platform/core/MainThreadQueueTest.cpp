/*
 * Checks that completions posted by a worker thread wait until Drain runs them in posting order,
 * and that WaitIdle gives up with false while announced work is outstanding.
 */
#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

TEST(MainThreadQueue, RunsCompletionsInPostingOrderOnlyWhenDrained) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.BeginWork();
    queue.BeginWork();
    std::thread worker([&] {
        queue.PostCompletion([&] { ran.push_back(1); });
        queue.PostCompletion([&] { ran.push_back(2); });
    });
    // Both announced pieces of work count as finished once posted; waiting runs none of them, as
    // the empty list below shows.
    ASSERT_TRUE(queue.WaitIdle(std::chrono::seconds(10)));
    worker.join();
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Outstanding(), 0);
}

TEST(MainThreadQueue, WaitIdleTimesOutWhileWorkIsOutstanding) {
    MainThreadQueue queue;
    queue.BeginWork();
    EXPECT_FALSE(queue.WaitIdle(std::chrono::milliseconds(10)));
    EXPECT_EQ(queue.Outstanding(), 1);
}
