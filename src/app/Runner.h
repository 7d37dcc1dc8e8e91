// Runs the game: builds the engine and its drivers for a window or for headless runs, loads the
// start scene and plays frames, applying scripted input and writing state dumps.
#pragma once

#include <memory>
#include <optional>

#include "app/CommandLine.h"

class Runner {
public:
    explicit Runner(LaunchOptions options);
    ~Runner();

    /// Plays until the run length, a `quit` step or the window closes; returns the exit status.
    /// In a web page the browser drives the frames and this never returns: the runner must then
    /// live on the heap for the page's life.
    int Run();

private:
    struct Session;

    /// Sets the run up (script, dumps, engine, window, services, start scene); the exit status
    /// when it cannot start.
    std::optional<int> Start();
    /// Plays one frame; false once the run is over.
    bool Frame();
    /// Writes the final dump and the screenshot and ends the run; the exit status.
    int Finish();

    LaunchOptions options_;
    std::unique_ptr<Session> session_;
};
