// Real play on the shipped board, the random bot at the pointer, counted at malloc level: a frame
// takes memory from the heap only when something happens in it (a ball dealt, dropped, divided,
// parked or scored, a sound, a tap), never as the price of a frame. The bot's choice of move is
// not the game's work and is left out.
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "screens/ShippedGame.h"
#include "testkit/AllocationCounter.h"

namespace {
class RealPlayAllocations : public ShippedGame {};
}  // namespace

TEST_F(RealPlayAllocations, MostFramesOfPlayTakeNothingFromTheHeap) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer's malloc is not counted";
    RunEvents::SetRecording(false);  // as in a run without dumps
    LaunchIntoPlay();
    AutoplayBot bot(1, AutoplayStyle::Random);
    auto play = [&] {
        {
            AllocationCounter::Pause botsMove;
            bot.BeforeFrame(engine, engine.time() + kFrame);
        }
        engine.Tick(kFrame);
    };
    for (int frame = 0; frame < 60 * 30; ++frame) play();  // a pile in play

    constexpr int kFrames = 60 * 120;
    uint64_t total = 0;
    int without = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const uint64_t before = AllocationCounter::Count();
        play();
        const uint64_t made = AllocationCounter::Count() - before;
        total += made;
        without += made == 0;
    }
    ASSERT_GE(bot.drops(), 20) << "the bot played";
    const double mean = static_cast<double>(total) / kFrames;
    EXPECT_GE(static_cast<double>(without) / kFrames, 0.96) << without << " of " << kFrames << " frames";
    EXPECT_LE(mean, 0.7) << total << " allocations in " << kFrames << " frames";
}
