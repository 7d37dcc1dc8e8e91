// The window's pause fed through SDL's own event queue, as a player makes it: the focus lost and
// regained, Escape, presses, moves and releases, in random bursts between frames, and now and then
// a request to close. The frames are played as the runner plays them in a window, on SDL's
// offscreen video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowDriver.h"
#include "platform/Engine.h"
#include "platform/core/Debug.h"

namespace {
constexpr float kDt = 1.0f / 60;
constexpr int kSettleFrames = 3;  // a pushed event is seen within two pumps; one more to spare

enum class Push { FocusLost, FocusGained, Escape, Press, Release, Move };

const char* Name(Push what) {
    static const char* const names[] = {"focus lost", "focus gained", "Esc", "press", "release", "move"};
    return names[static_cast<int>(what)];
}

void PushEvent(Push what) {
    SDL_Event e{};
    switch (what) {
        case Push::FocusLost:
        case Push::FocusGained:
            e.type = SDL_WINDOWEVENT;
            e.window.event =
                what == Push::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case Push::Escape:
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            e.key.keysym.sym = SDLK_ESCAPE;
            break;
        case Push::Press:
        case Push::Release:
            e.type = what == Push::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = what == Push::Press ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = 40;
            e.button.y = 60;
            break;
        case Push::Move:
            e.type = SDL_MOUSEMOTION;
            e.motion.x = 30;
            e.motion.y = 50;
            break;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

/// The pause the keys table promises: a focus loss or Esc pauses; Esc again, or a click on the
/// paused window, goes on. A click is a press and its release, both while paused and with the
/// window keeping the focus in between; the release of a press from before the pause is none.
struct PromisedPause {
    bool paused = false;
    bool pressedWhilePaused = false;

    void See(Push what) {
        switch (what) {
            case Push::FocusLost:
                paused = true;
                pressedWhilePaused = false;
                break;
            case Push::Escape:
                paused = !paused;
                pressedWhilePaused = false;
                break;
            case Push::Press:
                pressedWhilePaused = paused;
                break;
            case Push::Release:
                if (paused && pressedWhilePaused) paused = false;
                pressedWhilePaused = false;
                break;
            case Push::FocusGained:
            case Push::Move:
                break;
        }
    }
};

class WindowDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        Debug::SetConsoleOutput(false);
        if (!Open()) GTEST_SKIP() << "SDL's offscreen video driver could not start a window here";
    }
    void TearDown() override {
        Close();
        Debug::SetConsoleOutput(true);
    }

    /// A new run: an engine and its window.
    bool Open() {
        Close();
        // A small screen keeps the thousands of frames below quick to draw.
        EngineOptions engineOptions;
        engineOptions.screenWidth = 90;
        engineOptions.screenHeight = 160;
        engineOptions.headless = false;
        engine = std::make_unique<Engine>(engineOptions);
        LaunchOptions options;
        options.screen = {engineOptions.screenWidth, engineOptions.screenHeight};
        window = WindowDriver::Open(*engine, options);
        return window != nullptr;
    }
    void Close() {
        window.reset();
        engine.reset();
    }

    /// One frame as the runner plays it in a window; false once the window is asked to close.
    bool Frame() {
        if (!window->PumpEvents()) return false;
        if (window->paused()) {
            window->ShowPaused();
            window->WaitForInput(0.001);
            return true;
        }
        engine->Tick(kDt);
        window->Present();
        return true;
    }

    /// Plays `frames` frames; the game time they added.
    double Play(int frames) {
        const double before = engine->time();
        for (int i = 0; i < frames; ++i) EXPECT_TRUE(Frame()) << "the window closed by itself";
        return engine->time() - before;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<WindowDriver> window;
};
}  // namespace

TEST_F(WindowDriverTest, RandomFocusEscAndClicksNeverLeaveTheGameStuckAndACloseEndsTheLoopAtOnce) {
    std::mt19937 random(20261224);
    const Push kinds[] = {Push::FocusLost, Push::FocusGained, Push::Escape,
                          Push::Press,     Push::Release,     Push::Move};
    std::uniform_int_distribution<int> kind(0, 5), burstLength(1, 8), framesBetween(0, 2), oneIn(0, 19);
    PromisedPause promise;
    int closes = 0, pausedBursts = 0;
    for (int burst = 0; burst < 400 && !HasFailure(); ++burst) {
        std::string pushed;
        const int length = burstLength(random);
        const int closeAt = oneIn(random) == 0 ? static_cast<int>(random() % length) : -1;
        for (int i = 0; i < length; ++i) {
            const Push what = kinds[kind(random)];
            PushEvent(what);
            promise.See(what);
            pushed += std::string(pushed.empty() ? "" : ", ") + Name(what);
            if (i == closeAt) {
                // A close request, at whatever point the pause is, ends the loop within the frames it
                // takes SDL to hand over an event. The run ends there, and the burst goes on in a new one.
                PushQuit();
                int frames = 0;
                while (Frame() && frames < kSettleFrames) ++frames;
                EXPECT_LT(frames, kSettleFrames)
                    << "burst " << burst << ": the close request went unanswered";
                ++closes;
                ASSERT_TRUE(Open());
                promise = {};
            }
            for (int f = framesBetween(random); f > 0; --f) Frame();
        }
        SCOPED_TRACE("burst " + std::to_string(burst) + ": " + pushed);
        Play(kSettleFrames);
        ASSERT_EQ(window->paused(), promise.paused);
        const double advanced = Play(2);
        if (promise.paused) {
            ++pausedBursts;
            EXPECT_EQ(advanced, 0) << "game time moved while paused";
            // The player goes on, by Esc or by a click, and the game runs again.
            if (random() % 2 == 0) {
                PushEvent(Push::Escape);
                promise.See(Push::Escape);
            } else {
                PushEvent(Push::Press);
                PushEvent(Push::Release);
                promise.See(Push::Press);
                promise.See(Push::Release);
            }
            Play(kSettleFrames);
            ASSERT_FALSE(window->paused()) << "the game did not go on";
        }
        EXPECT_NEAR(Play(2), 2 * kDt, 1e-6) << "game time did not advance once going on";
    }
    // The bursts must have tried what they are about.
    EXPECT_GT(closes, 5);
    EXPECT_GT(pausedBursts, 50);
}
