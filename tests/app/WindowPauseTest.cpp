// The window's pause: what pauses a running game and what lifts the pause, with its overlay drawn
// above the game's canvas while it lasts.
#include <gtest/gtest.h>

#include "app/WindowPause.h"
#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/drivers/sdl/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {
WindowSignals Signals(bool focusLost, bool escape, bool released) {
    WindowSignals s;
    s.focusLost = focusLost;
    s.escape = escape;
    s.pointerReleased = released;
    return s;
}
}  // namespace

TEST(WindowPause, FocusLossOrEscapePausesAndEscapeOrAClickLiftsIt) {
    struct Case {
        const char* what;
        WindowSignals first;
        bool pausedAfterFirst;
        WindowSignals second;
        bool pausedAfterSecond;
    };
    for (const Case& c : {
             Case{"focus lost, then a click", Signals(true, false, false), true, Signals(false, false, true), false},
             Case{"escape, then escape", Signals(false, true, false), true, Signals(false, true, false), false},
             Case{"escape, then focus lost again", Signals(false, true, false), true, Signals(true, false, false),
                  true},
             Case{"a click while running", Signals(false, false, true), false, Signals(false, false, false), false},
         }) {
        SCOPED_TRACE(c.what);
        Debug::SetConsoleOutput(false);
        Engine engine;
        WindowPause pause;
        pause.Apply(c.first);
        EXPECT_EQ(pause.paused(), c.pausedAfterFirst);
        pause.Apply(c.second);
        EXPECT_EQ(pause.paused(), c.pausedAfterSecond);
        if (GameObject* overlay = pause.overlay()) {
            EXPECT_EQ(overlay->activeSelf(), pause.paused());
        }
        Debug::SetConsoleOutput(true);
    }
}

TEST(WindowPause, TheOverlaySaysPausedAboveTheGameAndStaysAcrossSceneLoads) {
    Debug::SetConsoleOutput(false);
    Engine engine;
    WindowPause pause;
    EXPECT_EQ(pause.overlay(), nullptr);
    pause.Pause();
    GameObject* overlay = pause.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(overlay->dontDestroyOnLoad());
    EXPECT_GT(overlay->GetComponent<Canvas>()->sortingOrder, 0);
    EXPECT_EQ(overlay->transform().Find("PausedTxt")->GetComponent<Text>()->text, "已暂停");
    pause.Resume();
    EXPECT_FALSE(overlay->activeSelf());
    pause.Pause();
    EXPECT_EQ(pause.overlay(), overlay) << "made once";
    Debug::SetConsoleOutput(true);
}
