#include "app/Runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/EngineDemo.h"
#include "app/GameRegistry.h"
#include "app/InvariantChecker.h"
#include "app/AppVersion.h"
#include "app/PlayStats.h"
#include "app/RecordingDevice.h"
#include "app/ReplayClock.h"
#include "app/ReplayRecorder.h"
#include "app/SavedReplays.h"
#include "app/ScriptPlayer.h"
#include "app/Services.h"
#include "app/StartupTiming.h"
#include "app/StateDump.h"
#include "app/WindowDriver.h"
#include "framework/GameSession.h"
#include "framework/SceneNameManager.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/ClockText.h"
#include "platform/core/Debug.h"
#include "platform/core/Printable.h"
#include "platform/core/RunEvents.h"
#include "platform/storage/PlayerPrefs.h"
#ifdef __EMSCRIPTEN__
#include "platform/drivers/web/BrowserFrameLoop.h"
#endif
#include "screens/FPSCounter.h"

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
            error = "mitosis: --dump: cannot write '" + Printable(path) + "'";
            return false;
        }
        out_ = &file_;
        where_ = "'" + Printable(path) + "'";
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

/// Seconds with one decimal, for the run's summary lines.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

#ifdef __EMSCRIPTEN__
constexpr const char* kBuild = "web";
#else
constexpr const char* kBuild = "desktop";
#endif

/// How far back F9's replay reaches at the least; it holds the whole session, as only a replay
/// from the start of the run can be played again exactly.
constexpr double kSavedReplaySeconds = 300;

/// The window's frame time in whole microseconds (1 ms to 0.1 s), as seconds and as the decimal
/// a replay writes: both read back as the very same float.
std::pair<float, std::string> WindowFrameTime(std::chrono::steady_clock::duration elapsed) {
    const int64_t micros =
        std::clamp<int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count(), 1000, 100000);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%06d", static_cast<int>(micros / 1000000), static_cast<int>(micros % 1000000));
    return {static_cast<float>(static_cast<double>(micros) / 1e6), text};
}

std::string UtcNow() { return UtcClockText(std::time(nullptr), "%Y-%m-%dT%H:%M:%SZ"); }

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

/// Everything a started run holds, on the heap: a page's frames run after Run has left the stack.
/// Members are torn down in reverse order: the bot and the script, the services, the window, the
/// engine, and last the log listener.
struct Runner::Session {
    struct LogListener {
        int id = 0;
        ~LogListener() {
            Debug::RemoveListener(id);
            RunEvents::SetRecording(false);
        }
    };
    DumpWriter dumps;
    LogListener logListener;
    std::unique_ptr<Engine> engine;
    /// The game's state: made after the engine, and gone before it.
    std::optional<GameSession> game;
    std::unique_ptr<WindowDriver> window;
    std::unique_ptr<Services> services;
    /// The recording of the run (and the device it reads the network through), gone before the
    /// services.
    std::unique_ptr<RecordingDevice> recordingDevice;
    std::optional<ServiceInstall<DeviceServices>> recordingDeviceInstalled;
    std::optional<ReplayRecorder> recorder;
    /// A replay's pause steps without a window.
    std::optional<WindowPause> headlessPause;
    std::optional<ReplayClock> clock;
    std::string fixedFrameText;  ///< --dt as a replay writes it
    std::optional<ScriptPlayer> player;
    std::optional<AutoplayBot> bot;
    std::optional<InvariantChecker> checker;
    std::optional<PlayStats> stats;

    bool quit = false, dumpOnPanels = false;
    int dumpsDue = 0;  // `dump` steps of this frame: one dump each
    bool fixedStep = true;
    std::chrono::steady_clock::time_point wallStart, lastFrame;
    OrderedJson lastPanels;
    StartupTiming timing;
};

Runner::Runner(LaunchOptions options) : options_(std::move(options)) {}

Runner::~Runner() = default;

int Runner::Run() {
    if (std::optional<int> failed = Start()) return *failed;
#ifdef __EMSCRIPTEN__
    // A page's frames come from the browser: this call never returns, and the run lives on.
    if (session_->window) BrowserFrameLoop::Run([this] { return Frame(); }, [this] { return Finish(); });
#endif
    while (Frame()) {
    }
    return Finish();
}

std::string Runner::ReplaySoFar() const {
    return session_ && session_->recorder ? session_->recorder->Text() : std::string();
}

std::optional<int> Runner::Start() {
    Debug::SetConsoleOutput(!options_.quiet);
    Debug::SetLogAllowed(options_.settings.logEnabled);
    std::optional<Script> script;
    if (std::optional<int> failed = LoadScript(script)) return failed;
    session_ = std::make_unique<Session>();
    if (std::optional<int> failed = OpenDumps()) return failed;
    if (std::optional<int> failed = OpenEngine()) return failed;
    StartGame();
    if (std::optional<int> failed = StartRecording()) return failed;
    if (std::optional<int> failed = LoadStartScene()) return failed;
    AddWindowControls();
    if (std::optional<int> failed = AddScriptBotAndChecks(std::move(script))) return failed;

    Session& s = *session_;
    s.fixedStep = options_.headless || options_.dt != 1.0 / 60.0;
    s.fixedFrameText = ReplayRecorder::ExactDecimal(options_.dt);
    s.wallStart = s.lastFrame = std::chrono::steady_clock::now();
    s.lastPanels = StateDump::Panels();
    return std::nullopt;
}

std::optional<int> Runner::LoadScript(std::optional<Script>& script) const {
    if (options_.replay) {
        // The file was read with the command line, which took its settings.
        const Script& replay = *options_.replay;
        if (options_.replayVersion != AppVersion())
            std::cerr << "mitosis: --replay: recorded by mitosis "
                      << (options_.replayVersion.empty() ? "of an unknown version" : Printable(options_.replayVersion))
                      << ", this is mitosis " << AppVersion() << ": playing it anyway\n";
        if (!options_.replayBuild.empty() && options_.replayBuild != kBuild)
            std::cerr << "mitosis: --replay: recorded by the " << Printable(options_.replayBuild) << " build, this is the "
                      << kBuild << " one: their maths libraries differ, so a long game drifts apart\n";
        script.emplace();
        script->steps = replay.steps;
        return std::nullopt;
    }
    if (options_.scriptPath.empty()) return std::nullopt;
    std::string error;
    script = Script::Load(options_.scriptPath, error);
    if (!script) {
        std::cerr << "mitosis: --script: " << error << '\n';
        return 2;
    }
    // A replay's settings and frame times mean something only to --replay.
    const int line = !script->settings.empty() ? script->settings.front().line
                     : !script->frames.empty() ? script->frames.front().line
                                               : 0;
    if (line == 0) return std::nullopt;
    std::cerr << "mitosis: --script: " << Printable(options_.scriptPath) << ":" << line
              << ": a replay's line (play the file with --replay)\n";
    return 2;
}

std::optional<int> Runner::OpenDumps() {
    Session& s = *session_;
    if (std::string error; !s.dumps.Open(options_.dumpPath, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    RunEvents::SetRecording(s.dumps.enabled());
    s.logListener.id = Debug::AddListener([](LogLevel level, const std::string& line) {
        RunEvents::Record("log", {{"level", level == LogLevel::Error ? "error" : "log"}, {"msg", line}});
    });
    return std::nullopt;
}

std::optional<int> Runner::OpenEngine() {
    const LaunchOptions& o = options_;
    Session& s = *session_;
    EngineOptions engineOptions;
    engineOptions.screenWidth = o.screen.width;
    engineOptions.screenHeight = o.screen.height;
    engineOptions.seed = o.seed.value_or(o.headless ? 1u : ClockSeed());
    engineOptions.headless = o.headless;
    engineOptions.assetsDir = o.assetsDir;
    s.engine = std::make_unique<Engine>(engineOptions);
    s.game.emplace();
    GameSession::Of<AccountSettings>() = o.settings.Account();
    if (o.headless) return std::nullopt;
    s.window = WindowDriver::Open(*s.engine, o);
    if (s.window) return std::nullopt;
    std::cerr << "mitosis: cannot open a window (run with --headless to play without one)\n";
    return 1;
}

void Runner::StartGame() {
    const LaunchOptions& o = options_;
    Session& s = *session_;
    s.services = std::make_unique<Services>(*s.engine, o);
    if (o.replay) s.clock.emplace(o.replay->frames, o.replayPath);
    // A replay starts from the best score its recorded run started from.
    if (o.replayBestScore) PlayerPrefs::SetInt(SaveDataKeysManager::bestScore, *o.replayBestScore);
    RegisterGameComponents();
    RegisterDemoComponents();
    // Known before anything can score, whatever scene the run starts in, so that a first point
    // is never stored over a higher best score.
    GameData::LoadBestScore();
}

std::optional<int> Runner::StartRecording() {
    const LaunchOptions& o = options_;
    Session& s = *session_;
    if (!s.window && o.recordPath.empty()) return std::nullopt;
    s.recordingDevice = std::make_unique<RecordingDevice>(Service<DeviceServices>::Get(), [&s](const std::string& word) {
        if (s.recorder) s.recorder->StepInThisFrame("network " + word);
    });
    s.recordingDeviceInstalled.emplace(s.recordingDevice.get());
    s.recorder.emplace(ReplayHeader(s.recordingDevice->initial()));
    if (std::string error; !o.recordPath.empty() && !s.recorder->StreamTo(o.recordPath, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    s.engine->input().SetQueueListener([&s](const InputState::Event& event) { s.recorder->Input(event); });
    return std::nullopt;
}

std::vector<std::string> Runner::ReplayHeader(const std::string& network) const {
    const LaunchOptions& o = options_;
    const Session& s = *session_;
    std::vector<std::string> header = {
        "# mitosis replay, recorded " + std::string(s.window ? "in a window" : "headless") + " on " + UtcNow() +
            "; play it again with",
        "#   mitosis --headless --replay FILE --dump -",
        "0 version " + EscapeStepArgument(AppVersion()),
        std::string("0 build ") + kBuild,
        "0 seed " + std::to_string(s.engine->options().seed),
        "0 screen " + std::to_string(o.screen.width) + "x" + std::to_string(o.screen.height),
        "0 platform " + std::to_string(o.settings.platform),
        "0 scene " + EscapeStepArgument(o.scene),
        "0 best-score " + std::to_string(GameData::bestScore()),
    };
    // The window's renderer and the certificates of this machine change nothing in the game.
    const auto pinned = [](const std::string& setting) {
        for (const char* skipped : {"platform=", "network=", "renderer=", "tls_ca_file="})
            if (setting.rfind(skipped, 0) == 0) return false;
        return true;
    };
    for (const std::string& setting : o.settings.Differences())
        if (pinned(setting)) header.push_back("0 set " + EscapeStepArgument(setting));
    // The bot's ads close by themselves.
    if (o.autoplay && !o.settings.simads.autoClose) header.push_back("0 set simads.auto_close=true");
    header.push_back("0 set network=" + network);
    if (o.fps) header.push_back("0 fps");
    return header;
}

std::optional<int> Runner::LoadStartScene() {
    if (session_->engine->scenes().LoadScene(options_.scene)) return std::nullopt;
    std::cerr << "mitosis: --scene: scene '" << Printable(options_.scene) << "' cannot be loaded\n";
    return 2;
}

void Runner::AddWindowControls() {
    Session& s = *session_;
    // A replay of a run with the overlay has it too: it is part of the scene.
    if (options_.fps && (s.window || options_.replay)) AddFpsCounter();
    if (!s.window) return;
    s.window->SetMuteHandler([&s] {
        s.services->ToggleMute();
        if (s.recorder) s.recorder->Step("mute");
    });
    s.window->SetSaveReplayHandler([this] { SaveReplay(); });
    s.window->pause().SetListener([&s](bool paused) {
        if (s.recorder) s.recorder->Step(paused ? "pause" : "resume");
    });
}

WindowPause& Runner::Pause() {
    Session& s = *session_;
    if (s.window) return s.window->pause();
    if (!s.headlessPause) {
        s.headlessPause.emplace();
        s.headlessPause->SetListener([&s](bool paused) {
            if (s.recorder) s.recorder->Step(paused ? "pause" : "resume");
        });
    }
    return *s.headlessPause;
}

void Runner::ShowTip(const std::string& text) {
    Session& s = *session_;
    MyTool::ShowTipKuang(text);
    if (s.recorder) s.recorder->Step("tip " + EscapeStepArgument(text));
}

void Runner::SaveReplay() {
    Session& s = *session_;
    const double now = s.recorder->time();
    const std::string text = s.recorder->Text() + "# saved with F9 after " + ReplayRecorder::FormatTime(now) +
                             " s of game time; the last " + std::to_string(static_cast<int>(kSavedReplaySeconds / 60)) +
                             " minutes begin at " + ReplayRecorder::FormatTime(std::max(0.0, now - kSavedReplaySeconds)) +
                             " s\n";
    const std::string folder = SavedReplays::Folder();
    std::string error;
    const std::string path = SavedReplays::Save(folder, text, std::time(nullptr), error);
    if (path.empty()) {
        Debug::LogError("Replay: cannot save a replay in '" + Printable(folder) + "': " + Printable(error) +
                        "; the game goes on");
        return;
    }
    Debug::Log("Replay: saved " + Printable(path));
    ShowTip("回放已保存：" + path);
}

std::optional<int> Runner::AddScriptBotAndChecks(std::optional<Script> script) {
    const LaunchOptions& o = options_;
    Session& s = *session_;
    if (script)
        s.player.emplace(std::move(*script),
                         ScriptPlayer::Hooks{[&s](const std::string& state) { s.services->SetNetworkOverride(state); },
                                             [&s] { ++s.dumpsDue; }, [&s] { s.dumpOnPanels = true; },
                                             [&s] { s.quit = true; }, [this] { Pause().Pause(); },
                                             [this] { Pause().Resume(); },
                                             [&s] {
                                                 s.services->ToggleMute();
                                                 if (s.recorder) s.recorder->Step("mute");
                                             },
                                             [this](const std::string& text) { ShowTip(text); }});
    if (o.autoplay) s.bot.emplace(s.engine->options().seed, o.autoplayStyle, o.autoplayPowerUps);
    if (o.checkInvariants) s.checker.emplace();
    if (!o.statsPath.empty()) {
        if (std::string error; !s.stats.emplace().Open(o.statsPath, error)) {
            std::cerr << error << '\n';
            return 2;
        }
    }
    return std::nullopt;
}

bool Runner::Over(int64_t frames, double time) const {
    const LaunchOptions& o = options_;
    return session_->quit || (o.frames && frames >= *o.frames) || (o.seconds && time + 1e-9 >= *o.seconds);
}

bool Runner::Frame() {
    const LaunchOptions& o = options_;
    Session& s = *session_;
    Engine& engine = *s.engine;
    if (Over(engine.frameCount(), engine.time())) return false;

    float frameTime = static_cast<float>(o.dt);
    const std::string* frameText = &s.fixedFrameText;
    std::optional<FrameRun> replayed;
    std::pair<float, std::string> measured;
    if (s.clock) {
        // A replay plays the recorded frame times, and ends with them.
        replayed = s.clock->Next(engine.time());
        if (!replayed) return false;
        frameTime = replayed->seconds;
        frameText = &replayed->text;
    } else if (!s.fixedStep) {
        const auto now = std::chrono::steady_clock::now();
        measured = WindowFrameTime(now - s.lastFrame);
        frameTime = measured.first;
        frameText = &measured.second;
        s.lastFrame = now;
    }
    if (s.window && !s.window->PumpEvents()) return false;
    if (s.window && s.window->paused()) {
        // Nothing advances: the window shows the frozen scene under the pause overlay.
        s.window->ShowPaused();
        s.window->WaitForInput(kPausedWaitSeconds);
        s.lastFrame = std::chrono::steady_clock::now();
        return true;
    }
    if (s.recorder) s.recorder->FrameTime(*frameText, engine.time());
    // A long frame time (a slow window, a long --dt) is played as several shorter frames, so that
    // the per-frame rules (a new ball's growth) keep pace with the physics. The window's input of
    // this frame time waits in the engine's queue, and the first of them takes it (a press and a
    // release that came together are spread over two frames, as always); the script and the bot
    // are asked before each of them.
    const FrameSplit split = Engine::SplitFrame(frameTime);
    for (int part = 0; part < split.count; ++part) {
        if (part > 0 && Over(engine.frameCount(), engine.time())) break;
        PlayFrame(split.each, {part, split.count});
    }
    if (s.window) s.window->Present();
    if (o.timing)
        s.timing.AfterFrame(SceneManager::ActiveSceneName().rfind(SceneNameManager::wordSceneName, 0) == 0);
    if (s.window) s.window->HoldFrameRate(engine.world().targetFrameRate());
    if (o.headless && o.realtime)
        std::this_thread::sleep_until(s.wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(engine.time())));
    return true;
}

void Runner::PlayFrame(float dt, FramePart part) {
    const LaunchOptions& o = options_;
    Session& s = *session_;
    Engine& engine = *s.engine;
    if (s.player) s.player->BeforeFrame(engine, engine.time() + dt);
    if (s.bot) s.bot->BeforeFrame(engine, engine.time() + dt);
    // A scripted run must not depend on how fast requests come back: wait for them.
    if (o.headless && !o.realtime && engine.mainThread().Outstanding() > 0)
        engine.mainThread().WaitIdle(std::chrono::seconds(60));

    if (s.recorder) {
        s.recorder->BeforeTick(engine.time() + dt);
        s.recordingDevice->NewFrame();
    }
    // The frame that ends the run is drawn, whatever part of its frame time it is.
    engine.Tick(dt, Over(engine.frameCount() + 1, engine.time() + dt) ? FramePart{} : part);
    if (s.checker) s.checker->AfterFrame(engine);
    if (s.stats) s.stats->AfterFrame(engine);

    for (; s.dumpsDue > 0; --s.dumpsDue) s.dumps.Write(engine);
    if (s.dumpOnPanels) {
        OrderedJson panels = StateDump::Panels();
        if (panels != s.lastPanels) s.dumps.Write(engine);
        s.lastPanels = std::move(panels);
    }
}

int Runner::Finish() {
    const LaunchOptions& o = options_;
    Session& s = *session_;
    if (s.bot)
        Debug::Log("Autoplay: " + std::to_string(s.bot->drops()) + " balls dropped, " +
                   std::to_string(s.bot->gamesEnded()) + " games ended, " + std::to_string(s.bot->restarts()) +
                   " restarts" +
                   (s.bot->usesPowerUps() ? ", " + std::to_string(s.bot->powerUpsPressed()) +
                                                " power-up presses, " + std::to_string(s.bot->ballsTapped()) +
                                                " balls tapped"
                                          : std::string()) +
                   "; " + Seconds(s.bot->longestWithoutInput()) + " s at most without input in play, " +
                   Seconds(s.bot->idleSeconds()) + " s idle");
    if (s.checker) Debug::Log(s.checker->Summary());
    int status = 0;
    if (s.recorder) {
        s.engine->input().SetQueueListener({});
        s.recorder->Flush();
        if (s.recorder->failed()) status = 1;
    }
    if (s.stats) {
        s.stats->Finish();
        if (!s.stats->ok()) {
            std::cerr << "mitosis: --stats: cannot write '" << Printable(o.statsPath) << "'\n";
            status = 1;
        }
    }
    s.dumps.Write(*s.engine);
    if (s.dumps.failed()) status = 1;
    // A broken invariant fails the run, and says so also with --quiet.
    if (s.checker && s.checker->violations() > 0) {
        std::cerr << "mitosis: --check-invariants: " << s.checker->Summary() << '\n';
        status = 3;
    }
    // Like a failed dump, a failed screenshot is reported whatever --quiet says.
    if (std::string error; s.window && !o.screenshotPath.empty() && !s.window->SaveScreenshot(o.screenshotPath, error)) {
        std::cerr << "mitosis: --screenshot: cannot write '" << Printable(o.screenshotPath)
                  << "': " << Printable(error) << '\n';
        status = 1;
    }
    session_.reset();
    return status;
}
