// The window's cost on the benchmark board: a pile of N balls in play drawn in a real window at the
// display's rate, as the runner draws it, and the same window paused. Prints one JSON object:
// CPU milliseconds per frame and CPU cores used while running, and cores used while paused. Run it
// under a display (bench/run starts a virtual one).
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchBoard.h"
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

int main(int argc, char** argv) {
    const int balls = argc > 1 ? std::stoi(argv[1]) : 200;
    const double seconds = argc > 2 ? std::stod(argv[2]) : 5.0;
    BenchBoard board(balls);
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
    while (WallSeconds() - wall < seconds) {
        window->PumpEvents();
        board.PlayFrame();
        window->Present();
        window->HoldFrameRate(0);
        ++frames;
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
        "{\"balls\": %d, \"frames\": %d, \"frame_rate\": %.1f, \"window_frame_ms\": %.2f, "
        "\"window_cpu_cores\": %.3f, \"window_paused_cpu_cores\": %.4f, \"paused_frames\": %d}\n",
        board.ballsInPlay(), frames, frames / runWall, 1000.0 * runCpu / frames, runCpu / runWall,
        pausedCpu / pausedWall, pausedFrames);
    return 0;
}
