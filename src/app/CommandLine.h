// The command line of the mitosis program: how to run (window or headless, how long, seeded how,
// fed by which script), where dumps, screenshots and save data go, and the final merged settings.
// Parsing never exits the process; the caller prints the message and exits with the code given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/Script.h"
#include "app/Settings.h"

struct ScreenSize {
    int width;  ///< pixels
    int height;
};

struct LaunchOptions {
    bool headless = false;
    std::optional<double> seconds;  ///< run length in game seconds; headless default 10 if no frames given
    std::optional<int> frames;      ///< run length in frames; never set together with seconds
    double dt = 1.0 / 60.0;         ///< fixed frame time, seconds
    std::optional<uint32_t> seed;   ///< headless default 1; none in a window: seed from the clock
    std::string scriptPath;         ///< empty: no scripted input
    std::string dumpPath;           ///< empty: no dumps; "-": standard output
    std::optional<std::string> configPath;
    std::string prefsPath;               ///< empty: the default save-data store
    std::vector<std::string> overrides;  ///< `--set` assignments in the order given
    std::optional<int> platform;
    ScreenSize screen = {750, 1334};
    std::string scene = "FirstScene";
    std::string assetsDir = MITOSIS_ASSETS_DIR;  ///< templates, scenes, sprites and sounds
    std::string screenshotPath;  ///< empty: no screenshot
    bool realtime = false;
    bool autoplay = false;
    AutoplayStyle autoplayStyle = AutoplayStyle::Random;  ///< `--autoplay greedy`; a bare --autoplay is random
    bool autoplayPowerUps = false;  ///< `--power-ups`: the bot uses the power-ups too
    bool fps = false;  ///< in a window, the frame-rate overlay
    bool timing = false;  ///< print when the board's first frame is done
    bool checkInvariants = false;  ///< check the game's invariants after every frame (exit status 3)
    std::string statsPath;  ///< empty: no play statistics
    bool quiet = false;
    std::string recordPath;  ///< empty: no replay file written as the game runs
    std::string replayPath;  ///< empty: no replay played
    /// The replay played (--replay): its steps and frame times. Its settings lines are already in
    /// the options above (seed, screen, scene, settings, fps).
    std::optional<Script> replay;
    std::string replayVersion;  ///< the version that recorded the replay
    std::string replayBuild;    ///< the build that recorded it: desktop or web
    std::optional<int> replayBestScore;  ///< the best score the recorded run started with
    /// The settings file (or defaults), then the `--set` overrides, then `--platform`.
    Settings settings;
};

struct CommandLineResult {
    bool run = false;  ///< false: print `message` and exit with `exitCode`
    int exitCode = 0;  ///< 0 after --help or --version, 2 for any mistake
    /// Help or version text (for standard output) or one error line (for standard error).
    std::string message;
    LaunchOptions options;
};

/// Parses the arguments and loads the settings; userSettingsPath is read when no --config is given
/// and the file exists.
CommandLineResult ParseCommandLine(int argc, const char* const* argv,
                                   const std::string& userSettingsPath = Settings::UserFilePath());

/// Whether "--name" is one of the command line's long options (help and version included).
bool IsCommandLineOption(std::string_view name);
