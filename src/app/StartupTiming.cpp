/*
 * Reports start-up time once, from a monotonic timestamp that MarkMain leaves in a file-wide
 * variable shared by all StartupTiming objects. MarkMain has to run before AfterFrame prints,
 * since a zero mainStarted would make the figure count from the monotonic clock's own starting
 * point.
 */
#include "app/StartupTiming.h"

#include <time.h>

#include <cstdio>

namespace {
timespec mainStarted{};

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

void StartupTiming::MarkMain() { clock_gettime(CLOCK_MONOTONIC, &mainStarted); }

void StartupTiming::AfterFrame(bool boardUp) {
    if (printed_ || !boardUp) return;
    // Set before printing, so later frames return at the check above.
    printed_ = true;
    const double sinceMain = Seconds(CLOCK_MONOTONIC) - (static_cast<double>(mainStarted.tv_sec) +
                                                         static_cast<double>(mainStarted.tv_nsec) * 1e-9);
    std::fprintf(stderr,
                 "timing: the board's first frame %.2f ms after main, %.2f ms of CPU since the process "
                 "began, at unix time %.6f\n",
                 sinceMain * 1e3, Seconds(CLOCK_PROCESS_CPUTIME_ID) * 1e3, Seconds(CLOCK_REALTIME));
}
