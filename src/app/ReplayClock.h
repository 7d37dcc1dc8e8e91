// A replay's frame times, handed out one frame time at a time in the order its `frames` steps list
// them, so that the replay plays the very frames the recorded run played. A `frames` step says at
// what game time its first frame starts; a replay that does not get there (an edited or damaged
// file) says so once on standard error and plays on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

class ReplayClock {
public:
    /// `source` names the file in the line said when the times do not line up.
    ReplayClock(std::vector<FrameTimes> frames, std::string source)
        : frames_(std::move(frames)), source_(std::move(source)) {}

    /// The time (and its text) of the frame time that starts at game time `start`; none once every
    /// listed frame time has been played.
    std::optional<FrameRun> Next(double start);

private:
    std::vector<FrameTimes> frames_;
    std::string source_;
    size_t step_ = 0, run_ = 0;
    int64_t used_ = 0;  ///< of the current run
    bool saidOff_ = false;
};
