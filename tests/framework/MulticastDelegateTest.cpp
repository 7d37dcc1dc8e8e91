// The event slot: handlers run in the order added over a snapshot taken when the event is raised,
// so a handler may add or remove others (or raise the event again) without upsetting the round.
#include "framework/MulticastDelegate.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Listener {
    std::string name;
    std::string* log;
    MulticastDelegate<int>* slot = nullptr;
    Listener* other = nullptr;
    void Hear(int value) { *log += name + std::to_string(value) + " "; }
    void HearAndRemoveOther(int value) {
        Hear(value);
        slot->Remove(other, &Listener::Hear);
    }
    void HearAndAddOther(int value) {
        Hear(value);
        slot->Add(other, &Listener::Hear);
    }
    void HearAndRaiseAgain(int value) {
        Hear(value);
        if (value > 0) slot->Invoke(value - 1);
    }
};
}  // namespace

TEST(MulticastDelegate, HandlersChangedOrRaisedFromInsideARoundLeaveThatRoundAsItBegan) {
    std::string log;
    MulticastDelegate<int> slot;
    Listener a{"a", &log, &slot}, b{"b", &log, &slot}, c{"c", &log, &slot};

    a.other = &b;
    slot.Add(&a, &Listener::HearAndRemoveOther);
    slot.Add(&b, &Listener::Hear);
    slot.Invoke(1);
    slot.Invoke(2);
    EXPECT_EQ(log, "a1 b1 a2 ") << "b was removed during the first round, which still called it";

    log.clear();
    slot.Remove(&a, &Listener::HearAndRemoveOther);
    EXPECT_TRUE(slot.empty());
    c.other = &b;
    slot.Add(&c, &Listener::HearAndAddOther);
    slot.Invoke(1);
    EXPECT_EQ(log, "c1 ") << "b, added during the round, waits for the next";
    log.clear();
    slot.Invoke(2);
    EXPECT_EQ(log, "c2 b2 ");

    // A round raised from inside a round runs whole, with the handlers of its own moment.
    log.clear();
    MulticastDelegate<int> nested;
    Listener x{"x", &log, &nested}, y{"y", &log, &nested};
    nested.Add(&x, &Listener::HearAndRaiseAgain);
    nested.Add(&y, &Listener::Hear);
    nested.Invoke(2);
    EXPECT_EQ(log, "x2 x1 x0 y0 y1 y2 ");
}

TEST(MulticastDelegate, RemoveTakesOutTheLastEqualHandlerOnly) {
    std::string log;
    MulticastDelegate<int> slot;
    Listener a{"a", &log}, b{"b", &log};
    slot.Add(&a, &Listener::Hear);
    slot.Add(&b, &Listener::Hear);
    slot.Add(&a, &Listener::Hear);
    slot.Remove(&a, &Listener::Hear);
    slot.Remove(&b, &Listener::HearAndRaiseAgain);  // another method of b: nothing to remove
    slot.Invoke(7);
    EXPECT_EQ(log, "a7 b7 ");
    EXPECT_EQ(slot.size(), 2u);
}
