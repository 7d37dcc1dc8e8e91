/*
 * Walks a cursor of step, run and use count through the recorded frame times, moving on by one use
 * with each call.
 */
#include "app/ReplayClock.h"

#include <cmath>
#include <iostream>

#include "app/ReplayRecorder.h"
#include "platform/core/Printable.h"

namespace {
// A step's time is written to the microsecond; this absorbs that rounding.
constexpr double kSlack = 1e-6;
}  // namespace

std::optional<FrameRun> ReplayClock::Next(double start) {
    // Loops only to pass over finished or empty steps.
    while (step_ < frames_.size()) {
        const FrameTimes& step = frames_[step_];
        if (run_ >= step.runs.size()) {
            ++step_;
            run_ = 0;
            used_ = 0;
            continue;
        }
        // Checked only at a step's first frame, the one place where a start time is recorded.
        if (run_ == 0 && used_ == 0 && std::abs(step.time - start) > kSlack && !saidOff_) {
            std::cerr << "mitosis: --replay: " << Printable(source_) << ":" << step.line << ": frames from "
                      << ReplayRecorder::FormatTime(step.time) << " s, but the replay is at "
                      << ReplayRecorder::FormatTime(start) << " s: it may not show the recorded game\n";
            saidOff_ = true;
        }
        const FrameRun& run = step.runs[run_];
        // A run with count 3 is returned three times before the cursor moves on.
        if (++used_ >= run.count) {
            ++run_;
            used_ = 0;
        }
        return run;
    }
    return std::nullopt;
}
