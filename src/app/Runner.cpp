#include "app/Runner.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "ads/SdkConstDefine.h"
#include "app/AutoplayBot.h"
#include "app/EngineDemo.h"
#include "app/GameRegistry.h"
#include "app/ScriptPlayer.h"
#include "app/Services.h"
#include "app/StartupTiming.h"
#include "app/StateDump.h"
#include "app/WindowDriver.h"
#include "framework/SceneNameManager.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/RunEvents.h"
#include "screens/FPSCounter.h"
#include "services/UpdateVersionPanel.h"
#include "services/VersionControl.h"

namespace {

/// Writes dumps as JSON Lines to a file or standard output. The first write that fails is
/// reported on standard error (also with --quiet, as the run's output is lost) and ends the
/// writing; the run then exits with a failure status.
class DumpWriter {
public:
    bool Open(const std::string& path, std::string& error) {
        if (path.empty()) return true;
        if (path == "-") {
            out_ = &std::cout;
            where_ = "standard output";
            return true;
        }
        file_.open(path, std::ios::out | std::ios::trunc);
        if (!file_) {
            error = "mitosis: --dump: cannot write '" + path + "'";
            return false;
        }
        out_ = &file_;
        where_ = "'" + path + "'";
        return true;
    }
    bool enabled() const { return out_ != nullptr; }
    bool failed() const { return failed_; }
    void Write(Engine& engine) {
        if (!out_ || failed_) return;
        errno = 0;
        *out_ << StateDump::Build(engine, RunEvents::Take()).dump(-1, ' ', false, OrderedJson::error_handler_t::replace)
              << '\n';
        out_->flush();
        if (*out_) return;
        failed_ = true;
        std::cerr << "mitosis: --dump: cannot write " << where_
                  << (errno != 0 ? std::string(": ") + std::strerror(errno) : "") << '\n';
        RunEvents::SetRecording(false);
    }

private:
    std::ofstream file_;
    std::ostream* out_ = nullptr;
    std::string where_;
    bool failed_ = false;
};

/// A paused window sleeps until the player does something, waking this often to check for a quit.
constexpr double kPausedWaitSeconds = 0.5;

/// The frame-rate overlay, on an object of its own that stays across scene loads.
void AddFpsCounter() {
    GameObject* counter = GameObject::Create("FPSCounter");
    counter->AddComponent<FPSCounter>();
    DontDestroyOnLoad(counter);
}

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

Runner::Runner(LaunchOptions options) : options_(std::move(options)) {}

int Runner::Run() {
    const LaunchOptions& o = options_;
    Debug::SetConsoleOutput(!o.quiet);
    Debug::SetLogAllowed(o.settings.logEnabled);

    std::optional<Script> script;
    if (!o.scriptPath.empty()) {
        std::string error;
        script = Script::Load(o.scriptPath, error);
        if (!script) {
            std::cerr << "mitosis: --script: " << error << '\n';
            return 2;
        }
    }
    DumpWriter dumps;
    if (std::string error; !dumps.Open(o.dumpPath, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    RunEvents::SetRecording(dumps.enabled());
    const int logListener = Debug::AddListener([](LogLevel level, const std::string& line) {
        RunEvents::Record("log", {{"level", level == LogLevel::Error ? "error" : "log"}, {"msg", line}});
    });

    EngineOptions engineOptions;
    engineOptions.screenWidth = o.screen.width;
    engineOptions.screenHeight = o.screen.height;
    engineOptions.seed = o.seed.value_or(o.headless ? 1u : ClockSeed());
    engineOptions.headless = o.headless;
    int status = 0;
    {
        Engine engine(engineOptions);
        std::unique_ptr<WindowDriver> window;
        if (!o.headless) {
            window = WindowDriver::Open(engine, o);
            if (!window) {
                std::cerr << "mitosis: cannot open a window (run with --headless to play without one)\n";
                Debug::RemoveListener(logListener);
                return 1;
            }
        }
        Services services(engine, o);
        RegisterGameComponents();
        RegisterDemoComponents();
        GameConstData::SetAdSlotIds(o.settings.rewardAdId, o.settings.rewardAdIdIos);
        SdkConstDefine::SetAnalyticsAccount(o.settings.analyticsAppKey, o.settings.analyticsChannel);
        VersionControl::SetVersionHost(o.settings.versionHost);
        UpdateVersionPanel::SetStoreSettings(o.settings.fallbackStoreUrl,
                                             ParseOrignUrl(o.settings.storeChannel));
        // Known before anything can score, whatever scene the run starts in, so that a first point
        // is never stored over a higher best score.
        GameData::LoadBestScore();
        if (!engine.scenes().LoadScene(o.scene)) {
            std::cerr << "mitosis: --scene: scene '" << o.scene << "' cannot be loaded\n";
            Debug::RemoveListener(logListener);
            return 2;
        }
        if (window) {
            window->SetMuteHandler([&services] { services.ToggleMute(); });
            if (o.fps) AddFpsCounter();
        }

        bool quit = false, dumpOnPanels = false;
        int dumpsDue = 0;  // `dump` steps of this frame: one dump each
        std::optional<ScriptPlayer> player;
        if (script)
            player.emplace(
                std::move(*script),
                ScriptPlayer::Hooks{[&](const std::string& state) { services.SetNetworkOverride(state); },
                                    [&] { ++dumpsDue; }, [&] { dumpOnPanels = true; }, [&] { quit = true; }});

        std::optional<AutoplayBot> bot;
        if (o.autoplay) bot.emplace(engineOptions.seed, o.autoplayStyle);

        const bool fixedStep = o.headless || o.dt != 1.0 / 60.0;
        const auto wallStart = std::chrono::steady_clock::now();
        auto lastFrame = wallStart;
        OrderedJson lastPanels = StateDump::Panels();
        StartupTiming timing;
        while (true) {
            if (o.frames && engine.frameCount() >= *o.frames) break;
            if (o.seconds && engine.time() + 1e-9 >= *o.seconds) break;
            if (quit) break;

            float dt = static_cast<float>(o.dt);
            if (!fixedStep) {
                const auto now = std::chrono::steady_clock::now();
                dt = std::clamp(std::chrono::duration<float>(now - lastFrame).count(), 0.001f, 0.1f);
                lastFrame = now;
            }
            if (window && !window->PumpEvents()) break;
            if (window && window->paused()) {
                // Nothing advances: the window shows the frozen scene under the pause overlay.
                window->ShowPaused();
                window->WaitForInput(kPausedWaitSeconds);
                lastFrame = std::chrono::steady_clock::now();
                continue;
            }
            if (player) player->BeforeFrame(engine, engine.time() + dt);
            if (bot) bot->BeforeFrame(engine, engine.time() + dt);
            // A scripted run must not depend on how fast requests come back: wait for them.
            if (o.headless && !o.realtime && engine.mainThread().Outstanding() > 0)
                engine.mainThread().WaitIdle(std::chrono::seconds(60));

            engine.Tick(dt);

            for (; dumpsDue > 0; --dumpsDue) dumps.Write(engine);
            if (dumpOnPanels) {
                OrderedJson panels = StateDump::Panels();
                if (panels != lastPanels) dumps.Write(engine);
                lastPanels = std::move(panels);
            }
            if (window) {
                window->Present();
            }
            if (o.timing) timing.AfterFrame(SceneManager::ActiveSceneName().rfind(SceneNameManager::wordSceneName, 0) == 0);
            if (window) window->HoldFrameRate(engine.world().targetFrameRate());
            if (o.headless && o.realtime)
                std::this_thread::sleep_until(wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                              std::chrono::duration<double>(engine.time())));
        }
        if (bot)
            Debug::Log("Autoplay: " + std::to_string(bot->drops()) + " balls dropped, " +
                       std::to_string(bot->gamesEnded()) + " games ended, " + std::to_string(bot->restarts()) +
                       " restarts");
        dumps.Write(engine);
        if (dumps.failed()) status = 1;
        // Like a failed dump, a failed screenshot is reported whatever --quiet says.
        if (std::string error;
            window && !o.screenshotPath.empty() && !window->SaveScreenshot(o.screenshotPath, error)) {
            std::cerr << "mitosis: --screenshot: cannot write '" << o.screenshotPath << "': " << error
                      << '\n';
            status = 1;
        }
    }
    Debug::RemoveListener(logListener);
    RunEvents::SetRecording(false);
    return status;
}
