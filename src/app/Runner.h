// Runs the game: builds the engine and its drivers for a window or for headless runs, loads the
// start scene and plays frames, applying scripted input and writing state dumps.
#pragma once

#include "app/CommandLine.h"

class Runner {
public:
    explicit Runner(LaunchOptions options);
    /// Plays until the run length, a `quit` step or the window closes; returns the exit status.
    int Run();

private:
    LaunchOptions options_;
};
