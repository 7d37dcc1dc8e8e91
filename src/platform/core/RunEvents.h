// Things that happened during a run and that a player would notice: sounds started, tips shown,
// web addresses opened. Services record them; the headless runner writes them into its dumps.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"

struct RunEvent {
    double t;          // game time when it happened
    std::string kind;  // "sound", "tip", "url", "log"
    OrderedJson fields;
};

class RunEvents {
public:
    /// Records an event while recording is on (the runner turns it on); otherwise does nothing.
    static void Record(std::string kind, OrderedJson fields);
    static void SetRecording(bool on);
    /// Whether events are being recorded, so that a caller can skip building one nobody keeps.
    static bool Recording();
    /// The events recorded since the last call, in order.
    static std::vector<RunEvent> Take();
};
