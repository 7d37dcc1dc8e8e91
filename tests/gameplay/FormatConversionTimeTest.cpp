/*
 * Checks the minutes and seconds text at its borders, such as 59 to 65 seconds, and that 6000
 * seconds stays 100 minutes.
 */
#include <gtest/gtest.h>

#include "gameplay/MyTool.h"

TEST(FormatConversionTime, WritesMinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{65, "01:05"}, Case{599, "09:59"},
                          Case{600, "10:00"}, Case{6000, "100:00"}})
        EXPECT_EQ(MyTool::FormatConversionTime(c.seconds), c.text) << c.seconds;
}
