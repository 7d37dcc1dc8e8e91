// The board's frame against its physics alone: one simulated second of the whole game on a
// settled pile of N balls, and the same bodies and shapes stepped directly in Box2D as many times
// with the same step settings. Also the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "BenchBoard.h"
#include "platform/physics/PhysicsWorld.h"
#include "testkit/AllocationCounter.h"

namespace {
constexpr int kStepsPerSecond = 50;  // 1 / PhysicsWorld::kFixedStep

void GameSecond(benchmark::State& state) {
    BenchBoard board(static_cast<int>(state.range(0)));
    for (auto _ : state) board.PlayOneSecond();
    state.counters["balls"] = board.ballsInPlay();
}

void RawBox2DSecond(benchmark::State& state) {
    BenchBoard board(static_cast<int>(state.range(0)));
    std::unique_ptr<b2World> world = board.CopyPhysics();
    // A copy starts without the pile's contacts and sleep timers: two untimed seconds give it the
    // settled state the game's pile has.
    for (int step = 0; step < 2 * kStepsPerSecond; ++step)
        world->Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    for (auto _ : state)
        for (int step = 0; step < kStepsPerSecond; ++step)
            world->Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations,
                        PhysicsWorld::kPositionIterations);
    state.counters["balls"] = board.ballsInPlay();
}

/// Heap allocations of one steady frame, the fewest over a second of frames (a frame in which a
/// ball is dealt or a sound starts is not steady).
void AllocationsPerFrame(benchmark::State& state) {
    BenchBoard board(static_cast<int>(state.range(0)));
    uint64_t fewest = ~0ull, total = 0, frames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            const uint64_t before = AllocationCounter::Count();
            board.PlayFrame();
            const uint64_t made = AllocationCounter::Count() - before;
            fewest = std::min(fewest, made);
            total += made;
            ++frames;
        }
    }
    state.counters["allocs_steady_frame"] = static_cast<double>(fewest);
    state.counters["allocs_mean_frame"] = static_cast<double>(total) / static_cast<double>(frames);
    state.counters["balls"] = board.ballsInPlay();
}
}  // namespace

BENCHMARK(GameSecond)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBox2DSecond)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllocationsPerFrame)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
