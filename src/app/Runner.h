// Runs the game: builds the engine and its drivers for a window or for headless runs, loads the
// start scene and plays frames, applying scripted input and writing state dumps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct FramePart;
struct Script;
class WindowPause;

class Runner {
public:
    explicit Runner(LaunchOptions options);
    ~Runner();

    /// Plays until the run length, a `quit` step or the window closes; returns the exit status.
    /// In a web page the browser drives the frames and this never returns: the runner must then
    /// live on the heap for the page's life.
    int Run();
    /// The run so far as a replay file's text (empty when it is not recorded): for a page, whose
    /// files are in its memory.
    std::string ReplaySoFar() const;

private:
    struct Session;

    /// Sets the run up (script, dumps, engine, window, services, start scene); the exit status
    /// when it cannot start. Each step below returns the exit status when it fails.
    std::optional<int> Start();
    /// Reads the --script file.
    std::optional<int> LoadScript(std::optional<Script>& script) const;
    /// Opens the dump file and starts recording the run's events and log lines.
    std::optional<int> OpenDumps();
    /// Makes the engine, the game's session with the account's settings and, unless headless, the
    /// window.
    std::optional<int> OpenEngine();
    /// Installs the services, registers the components and reads the best score.
    void StartGame();
    std::optional<int> LoadStartScene();
    /// Starts recording the run as a replay: in a window always (for F9), headless with --record.
    std::optional<int> StartRecording();
    /// The replay's first lines: what the run depends on.
    std::vector<std::string> ReplayHeader(const std::string& network) const;
    /// The window's mute and replay keys, its pause as recorded steps, and the frame-rate overlay.
    void AddWindowControls();
    /// F9: saves the run so far as a replay file, and says where in a tip.
    void SaveReplay();
    /// Shows a small tip in the game, as a step of the recording.
    void ShowTip(const std::string& text);
    /// The window's pause, or without a window the one a replay's pause steps show.
    WindowPause& Pause();
    /// The script player, the bot, the invariant checks and the stats that the command line asks for.
    std::optional<int> AddScriptBotAndChecks(std::optional<Script> script);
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
