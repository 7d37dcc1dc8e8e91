// The window's pause: what pauses a running game and what lifts the pause, with its overlay drawn
// above the game's canvas while it lasts.
#include <gtest/gtest.h>

#include <vector>

#include "app/WindowPause.h"
#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/core/Service.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"
#include "platform/drivers/sdl/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {
using Event = WindowSignals::Event;
// Short names keep each case in the table below readable as one sequence of events.
constexpr Event kFocusLost = Event::FocusLost, kEsc = Event::Escape, kPress = Event::PointerPressed,
                kRelease = Event::PointerReleased;

/// The sound output, noting whether the game has it paused.
class PausableAudio : public HeadlessAudioDriver {
public:
    // Starts false, like a game that runs, so a case that never pauses also compares equal after
    // each pump.
    bool paused = false;
    void SetPaused(bool value) override { paused = value; }
};
}  // namespace

// Each case feeds its pumps to a new WindowPause and compares the state after the last one.
TEST(WindowPause, FocusLossOrEscapePausesTheGameAndItsSoundAndEscapeOrAClickOnThePausedWindowLiftsIt) {
    struct Case {
        const char* what;
        // Each inner list becomes one Apply call. The same events appear both split over pumps and
        // packed into one, because the result must depend on their order and not on how they were
        // grouped.
        std::vector<std::vector<Event>> pumps;  // what each pump of the window reported, in order
        bool paused;                            // after the last pump
    };
    // Only a press and release that both fall within the same pause, with no focus loss between
    // them, lift it. In {Esc}, {Press}, {Esc}, {Esc}, {Release} the press belongs to the first
    // pause, the second Esc ends that pause and the third starts another, so the release finds no
    // press of its own and the game stays paused.
    for (const Case& c : {
             Case{"focus lost, then a click", {{kFocusLost}, {kPress}, {kRelease}}, false},
             Case{"focus lost, then a click within one pump", {{kFocusLost}, {kPress, kRelease}}, false},
             Case{"escape, then escape", {{kEsc}, {kEsc}}, false},
             Case{"escape twice within one pump", {{kEsc, kEsc}}, false},
             Case{"escape, then focus lost again", {{kEsc}, {kFocusLost}}, true},
             Case{"a click while running", {{kPress, kRelease}}, false},
             Case{
                 "a click, then focus lost, within one pump", {{kEsc}, {kPress, kRelease, kFocusLost}}, true},
             // A drag that switching away cut short: letting go elsewhere is no click on the game.
             Case{"a press before the focus was lost, released after",
                  {{kPress}, {kFocusLost}, {kRelease}},
                  true},
             Case{"the same within one pump", {{kPress, kFocusLost, kRelease}}, true},
             Case{"a press on the paused window, the focus lost, then the release",
                  {{kEsc}, {kPress}, {kFocusLost}, {kRelease}},
                  true},
             Case{"the release of an earlier press, then a new press",
                  {{kPress}, {kEsc}, {kRelease, kPress}},
                  true},
             Case{"... and that press released", {{kPress}, {kEsc}, {kRelease, kPress}, {kRelease}}, false},
             Case{"a press before escape, escape twice, then the release",
                  {{kEsc}, {kPress}, {kEsc}, {kEsc}, {kRelease}},
                  true},
         }) {
        SCOPED_TRACE(c.what);
        // The switch is static and outlives the case, so it is turned on again at the end of the
        // loop body.
        Debug::SetConsoleOutput(false);
        // Everything is built anew for each case, so no pause or half-finished press carries over.
        // The audio is declared before the install that holds its address and therefore outlives
        // it.
        Engine engine;
        PausableAudio audio;
        ServiceInstall<AudioDriver> audioInstalled{&audio};
        WindowPause pause;
        for (const std::vector<Event>& pump : c.pumps) {
            WindowSignals signals;
            signals.events = pump;
            pause.Apply(signals);
            // Compared after every pump, so sound that falls out of step in the middle of a case
            // shows even if the end state is right.
            EXPECT_EQ(audio.paused, pause.paused()) << "the music and the sounds pause with the game";
        }
        EXPECT_EQ(pause.paused(), c.paused);
        // There is no overlay until the first pause, so the case with only a click while running
        // may have none to compare.
        if (GameObject* overlay = pause.overlay()) {
            EXPECT_EQ(overlay->activeSelf(), pause.paused());
        }
        Debug::SetConsoleOutput(true);
    }
}

// Calls Pause and Resume directly, without window events, to look at the overlay itself.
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
    // An order above 0 draws the overlay over canvases whose order is 0 or less.
    EXPECT_GT(overlay->GetComponent<Canvas>()->sortingOrder, 0);
    EXPECT_EQ(overlay->transform().Find("PausedTxt")->GetComponent<Text>()->text, "已暂停");
    pause.Resume();
    // Resuming hides the overlay but keeps the object, which is why the same pointer can be
    // compared after the next pause.
    EXPECT_FALSE(overlay->activeSelf());
    pause.Pause();
    EXPECT_EQ(pause.overlay(), overlay) << "made once";
    Debug::SetConsoleOutput(true);
}
