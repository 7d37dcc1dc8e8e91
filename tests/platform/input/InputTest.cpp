// The pointer as the game reads it, frame by frame, from the events the window queued: a press, a
// release and a cancelled touch each land in a frame of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace {
enum class Queued { Down, Up, Cancel };

/// One frame as the game saw it: H held, D went down, U went up, C was cancelled; "-" nothing.
std::string Seen(const InputState& input) {
    std::string seen;
    if (input.held()) seen += 'H';
    if (input.wentDown()) seen += 'D';
    if (input.wentUp()) seen += 'U';
    if (input.wasCancelled()) seen += 'C';
    return seen.empty() ? "-" : seen;
}
}  // namespace

TEST(InputState, ACancelledPointerIsNoLongerHeldAndNeverGoesUp) {
    struct Case {
        const char* what;
        std::vector<std::vector<Queued>> frames;  // queued before each frame
        std::vector<std::string> seen;
    };
    using Q = Queued;
    for (const Case& c : {
             Case{"a press, then a cancel", {{Q::Down}, {}, {Q::Cancel}, {}}, {"HD", "H", "C", "-"}},
             Case{"a press and a cancel in one frame", {{Q::Down, Q::Cancel}, {}}, {"HD", "C"}},
             Case{"a cancel and a new press in one frame", {{Q::Down}, {Q::Cancel, Q::Down}, {}},
                  {"HD", "C", "HD"}},
             Case{"a cancel with nothing held", {{Q::Cancel}}, {"-"}},
             Case{"a release stays a release", {{Q::Down}, {Q::Up}}, {"HD", "U"}},
         }) {
        SCOPED_TRACE(c.what);
        InputState input;
        std::vector<std::string> seen;
        for (const std::vector<Queued>& frame : c.frames) {
            for (Queued q : frame) {
                if (q == Q::Down) input.QueuePointerDown({10, 20});
                if (q == Q::Up) input.QueuePointerUp();
                if (q == Q::Cancel) input.QueuePointerCancel();
            }
            input.BeginFrame(100);
            seen.push_back(Seen(input));
        }
        EXPECT_EQ(seen, c.seen);
    }
}
