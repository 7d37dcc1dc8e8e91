// The window's cost: the real board played by the autoplay bot (`real`), or a dense pile of N balls
// on the board (`N`), drawn in a real window at the display's rate as the runner draws it, and then
// the same window paused with Escape. Prints one JSON object: CPU milliseconds per frame, CPU cores
// used and frames a second while running, the balls on screen on average, and cores used while
// paused. The renderer is the one the window picks (MITOSIS_RENDERER forces one). Run it under a
// display (bench/run starts a virtual one).
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchBoard.h"
#include "RealPlay.h"
#include "app/CommandLine.h"
#include "app/WindowDriver.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

/// A board that plays a frame: the real one with its bot, or a pile.
struct Board {
    std::unique_ptr<RealPlay> real;
    std::unique_ptr<BenchBoard> pile;
    Engine& engine() { return real ? real->engine() : pile->engine(); }
    void PlayFrame() { real ? real->PlayFrame() : pile->PlayFrame(); }
    int ballsInPlay() const { return real ? real->ballsInPlay() : pile->ballsInPlay(); }
};

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "real";
    const double seconds = argc > 2 ? std::stod(argv[2]) : 5.0;
    Board board;
    if (mode == "real") {
        board.real = std::make_unique<RealPlay>(1);
        for (int frame = 0; frame < 60 * 60; ++frame) board.PlayFrame();  // a minute of play: a pile on the board
    } else {
        board.pile = std::make_unique<BenchBoard>(std::stoi(mode));
    }
    LaunchOptions options;
    std::unique_ptr<WindowDriver> window = WindowDriver::Open(board.engine(), options);
    if (!window) {
        std::fprintf(stderr, "window bench: no window can be opened\n");
        return 1;
    }
    // Warm up: textures and the driver's first frames.
    for (int i = 0; i < 30; ++i) {
        window->PumpEvents();
        board.PlayFrame();
        window->Present();
        window->HoldFrameRate(0);
    }
    double cpu = CpuSeconds(), wall = WallSeconds();
    int frames = 0;
    double balls = 0;
    while (WallSeconds() - wall < seconds) {
        window->PumpEvents();
        board.PlayFrame();
        window->Present();
        window->HoldFrameRate(0);
        ++frames;
        balls += board.ballsInPlay();
    }
    const double runCpu = CpuSeconds() - cpu, runWall = WallSeconds() - wall;

    // Paused as a player pauses, with Escape, and then run as the runner runs a paused window:
    // the frozen scene is drawn once and again only when the player does something.
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.state = SDL_PRESSED;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    window->PumpEvents();
    if (!window->paused()) {
        std::fprintf(stderr, "window bench: Escape did not pause the window\n");
        return 1;
    }
    cpu = CpuSeconds();
    wall = WallSeconds();
    int pausedFrames = 0;
    while (WallSeconds() - wall < seconds) {
        window->PumpEvents();
        window->ShowPaused();
        window->WaitForInput(0.5);
        ++pausedFrames;
    }
    const double pausedCpu = CpuSeconds() - cpu, pausedWall = WallSeconds() - wall;
    std::printf(
        "{\"board\": \"%s\", \"balls\": %.1f, \"frames\": %d, \"frame_rate\": %.1f, \"window_frame_ms\": %.2f, "
        "\"window_cpu_cores\": %.3f, \"window_paused_cpu_cores\": %.4f, \"paused_frames\": %d}\n",
        mode.c_str(), balls / frames, frames, frames / runWall, 1000.0 * runCpu / frames, runCpu / runWall,
        pausedCpu / pausedWall, pausedFrames);
    return 0;
}
