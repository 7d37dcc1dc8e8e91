// Records a run as a replay: the header that pins what the game depended on, then every input the
// engine was given and every frame's time, as script lines the runner plays back with --replay.
// Input (whoever queued it: the window, a script or the bot) and the window's own steps (pause,
// resume, mute, a tip) wait until the frame that takes them, and are written stamped with that
// frame's game time; frame times are gathered into `frames` lines, equal ones as SEC*COUNT. The
// whole recording stays in memory (about ten bytes a frame), so that the window can save it at
// any moment; with a file to stream to, every line is also written as soon as it is complete.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/input/Input.h"

class ReplayRecorder {
public:
    /// The header's lines (comments and settings lines), without their line ends.
    explicit ReplayRecorder(const std::vector<std::string>& header);

    /// Also writes the recording to `path` as it goes, from its header on; false, with one error
    /// line in `error`, when the file cannot be opened.
    bool StreamTo(const std::string& path, std::string& error);
    /// Whether a write to the stream failed (said once on standard error; the run goes on).
    bool failed() const { return failed_; }

    /// An input event queued for the coming frame.
    void Input(const InputState::Event& event);
    /// A step of the window's for the coming frame: "pause", "resume", "mute", "tip TEXT" ...
    void Step(const std::string& verbAndArguments);
    /// A step the frame being played met (the network it found changed): written at once, stamped
    /// with that frame's time, so that a replay takes it before the same frame.
    void StepInThisFrame(const std::string& verbAndArguments);
    /// A frame time the runner is about to play from game time `start`, as the decimal it was made
    /// from (one that reads back as the very same float).
    void FrameTime(const std::string& text, double start);
    /// The frame ending at game time `frameEnd` is about to run: what waited for it is written.
    void BeforeTick(double frameEnd);
    /// Writes the frame times still gathered (those of the last line), at the end of the run.
    void Flush();

    /// Everything recorded so far, up to the last frame played: a replay of the run until now.
    std::string Text() const;
    /// The game time the last frame played ended at.
    double time() const { return end_; }

    /// A value as a replay writes it exactly: the shortest decimal that reads back as the same.
    static std::string ExactDecimal(double value);
    /// Seconds as a replay line writes them: six decimals, trailing zeros left out.
    static std::string FormatTime(double seconds);

private:
    void Emit(const std::string& line);
    void FlushFrameTimes();
    std::string FrameTimesLine() const;

    std::string text_;
    std::ofstream stream_;
    std::string streamPath_;
    bool streaming_ = false, failed_ = false;
    std::vector<std::string> pending_;  ///< steps waiting for the coming frame, without their time
    bool pendingMove_ = false;          ///< the last pending step is a move (a later one replaces it)
    struct Run {
        std::string text;
        int64_t count;
    };
    double framesStart_ = 0;
    std::vector<Run> runs_;  ///< frame times not yet written
    int64_t runFrames_ = 0;
    double end_ = 0;
};
