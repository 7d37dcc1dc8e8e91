// The board's frame against its physics alone, and the heap allocations of real play. Prints one
// JSON object.
//
// Time on the real board, played by the autoplay bot: the whole frame (every frame stage, headless)
// against the time Box2D's own step of the same live world takes inside it (Box2D's profile of
// each step), summed over stretches of play; the median ratio of the stretches is quoted with the
// lowest and highest.
//
// Time on dense piles of 50, 200 and 1000 balls: the whole game against Box2D stepping a copy of
// the same world with the same step settings. The two sides alternate in one process, a stretch
// of game time each, so that a change in the machine's speed reaches both; each pair gives a
// ratio, quoted likewise. Times are the thread's CPU time.
//
// Allocations: every malloc-level allocation of each frame of real play (the bot's choice of move
// left out), as the mean, the most in one frame and the share of frames with none.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "RealPlay.h"
#include "platform/physics/PhysicsWorld.h"
#include "testkit/AllocationCounter.h"

namespace {
constexpr int kStepsPerSecond = 50;  // 1 / PhysicsWorld::kFixedStep
constexpr int kFramesPerSecond = 60;
constexpr int kPairs = 21;
// Each side of a pair runs for at least this long, so that the clock's grain and one-off stalls
// stay small beside it.
constexpr double kLeastSideSeconds = 0.02;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Comparison {
    std::vector<double> ratios;
    double gameMs = 0, box2dMs = 0;  // per simulated second, medians
    double balls = 0;                // in play, on average over the timed stretches
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// The stretches of a comparison as they are timed: each one's seconds of the game and of Box2D
/// over its length in game seconds, and the balls in play at its end.
struct Stretches {
    std::vector<double> ratios, games, box2ds;
    double balls = 0;

    void Add(double game, double box2d, double gameSeconds, int ballsInPlay) {
        ratios.push_back(game / box2d);
        games.push_back(1000 * game / gameSeconds);
        box2ds.push_back(1000 * box2d / gameSeconds);
        balls += ballsInPlay;
    }
    Comparison Result() const {
        return {ratios, Median(games), Median(box2ds), balls / static_cast<double>(ratios.size())};
    }
};

/// Seconds of game time for one side of a pair, from how long one second of the game takes now.
template <typename Board>
int StretchSeconds(Board& board) {
    const double start = CpuSeconds();
    for (int frame = 0; frame < kFramesPerSecond; ++frame) board.PlayFrame();
    const double one = std::max(CpuSeconds() - start, 1e-6);
    return std::max(1, static_cast<int>(kLeastSideSeconds / one + 0.999));
}

/// Alternates a stretch of the game with the same stretch of Box2D stepping a copy of the game's
/// world as it is at the end of the game's stretch. A fresh copy has none of the pile's contacts
/// and sleep timers: one untimed second gives it the settled state the game's world has.
template <typename Board>
Comparison Compare(Board& board) {
    const int seconds = StretchSeconds(board);
    Stretches stretches;
    for (int pair = 0; pair < kPairs; ++pair) {
        double start = CpuSeconds();
        for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) board.PlayFrame();
        const double game = CpuSeconds() - start;
        const int balls = board.ballsInPlay();

        std::unique_ptr<b2World> world = CopyPhysics(board.engine().physics().world());
        for (int step = 0; step < kStepsPerSecond; ++step)
            world->Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        start = CpuSeconds();
        for (int step = 0; step < seconds * kStepsPerSecond; ++step)
            world->Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        const double box2d = CpuSeconds() - start;
        stretches.Add(game, box2d, seconds, balls);
    }
    return stretches.Result();
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The frame against Box2D's step inside it, in stretches of play. A frame runs one fixed step at
/// most at 60 frames a second, so the world's profile after a frame that stepped is that step's.
Comparison CompareInPlay(RealPlay& play) {
    constexpr int kStretchSeconds = 10;
    Stretches stretches;
    b2World& world = play.engine().physics().world();
    for (int pair = 0; pair < kPairs; ++pair) {
        double frames = 0, steps = 0;
        for (int frame = 0; frame < kStretchSeconds * kFramesPerSecond; ++frame) {
            const int stepped = play.engine().physics().StepCount();
            play.BotMoves();
            const double start = WallSeconds();
            play.Tick();
            frames += WallSeconds() - start;
            if (play.engine().physics().StepCount() != stepped) steps += world.GetProfile().step / 1000.0;
        }
        stretches.Add(frames, steps, kStretchSeconds, play.ballsInPlay());
    }
    return stretches.Result();
}

std::string Json(const Comparison& c) {
    const auto [low, high] = std::minmax_element(c.ratios.begin(), c.ratios.end());
    char text[400];
    std::snprintf(text, sizeof text,
                  "{\"ratio\": %.3f, \"ratio_min\": %.3f, \"ratio_max\": %.3f, \"pairs\": %zu, "
                  "\"game_ms_per_simulated_second\": %.3f, \"box2d_ms_per_simulated_second\": %.3f, "
                  "\"balls\": %.1f}",
                  Median(c.ratios), *low, *high, c.ratios.size(), c.gameMs, c.box2dMs, c.balls);
    return text;
}

/// Frames of real play after a warm-up, each counted on its own.
std::string RealPlayAllocations(double warmUpSeconds, double seconds) {
    RealPlay play;
    for (int frame = 0; frame < warmUpSeconds * kFramesPerSecond; ++frame) play.PlayFrame();
    uint64_t total = 0, worst = 0, without = 0;
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    for (int frame = 0; frame < frames; ++frame) {
        const uint64_t before = AllocationCounter::Count();
        play.PlayFrame();
        const uint64_t made = AllocationCounter::Count() - before;
        total += made;
        worst = std::max(worst, made);
        without += made == 0;
    }
    char text[300];
    std::snprintf(text, sizeof text,
                  "{\"frames\": %d, \"mean\": %.3f, \"worst\": %llu, \"frames_without\": %.4f}", frames,
                  static_cast<double>(total) / frames, static_cast<unsigned long long>(worst),
                  static_cast<double>(without) / frames);
    return text;
}

/// Plays a board for a while and nothing else, for a profiler to watch: the real board, or a pile.
int PlayOnly(const std::string& board, double seconds) {
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    if (board == "real") {
        RealPlay play;
        for (int frame = 0; frame < frames; ++frame) play.PlayFrame();
    } else {
        BenchBoard pile(std::stoi(board));
        for (int frame = 0; frame < frames; ++frame) pile.PlayFrame();
    }
    return 0;
}
}  // namespace

/// With no arguments, every figure; `play real|N SECONDS` plays the real board or a pile of N.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "play") return PlayOnly(argv[2], std::stod(argv[3]));
    std::string out = "{";
    {
        RealPlay play;
        for (int frame = 0; frame < 60 * kFramesPerSecond; ++frame) play.PlayFrame();  // balls in play
        out += "\"real_board\": " + Json(CompareInPlay(play));
    }
    for (int n : {50, 200, 1000}) {
        BenchBoard board(n);
        out += ", \"pile_" + std::to_string(n) + "\": " + Json(Compare(board));
    }
    out += ", \"real_play_allocations\": " + RealPlayAllocations(60, 1200);
    out += "}";
    std::printf("%s\n", out.c_str());
    return 0;
}
