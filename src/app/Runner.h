// Runs the game: builds the engine and its drivers for a window or for headless runs, loads the
// start scene and plays frames, applying scripted input and writing state dumps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/CommandLine.h"

struct FramePart;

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
    /// Plays one frame time (the wall clock's in a window, --dt headless), cut into frames no
    /// longer than Engine::kLongestFrame, and shows it; false once the run is over.
    bool Frame();
    /// Plays one frame of a frame time: scripted and bot input, the frame, checks and dumps.
    void PlayFrame(float dt, FramePart part);
    /// Whether the run is over once `frames` frames have been played and the game clock reads `time`.
    bool Over(int64_t frames, double time) const;
    /// Writes the final dump and the screenshot and ends the run; the exit status.
    int Finish();

    LaunchOptions options_;
    std::unique_ptr<Session> session_;
};
