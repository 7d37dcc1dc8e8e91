// The state dump's clock: game time and the frame number, the latter in 64 bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/StateDump.h"
#include "framework/GameSession.h"
#include "platform/Engine.h"

TEST(StateDump, NamesAFramePastTwoToTheThirtyFirst) {
    EngineOptions options;
    options.framesPlayed = (int64_t{1} << 31) - 1;
    Engine engine(options);
    GameSession session;  // after the engine, gone before it
    engine.Tick(0.0001f);
    engine.Tick(0.0001f);
    const OrderedJson dump = StateDump::Build(engine, {});
    EXPECT_EQ(dump["frame"].get<int64_t>(), (int64_t{1} << 31) + 1);
    EXPECT_EQ(dump["t"].get<double>(), 0.0002);
}
